/*
 * Checks that long names in the herd window can be told apart, either because they fit or because
 * a tooltip carries the full text. Before each test the database is opened again and filled with a
 * few rows whose long names differ only in their last digits. Each test then opens its own window,
 * starts adding a herd and looks at a dropdown list or a grid cell. The dropdown tests share a
 * helper that returns the unreadable names, so an empty list means success and a failure prints
 * the names themselves.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QTemporaryDir>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

#include "app/Aplicacion.h"
#include "core/Globales.h"
#include "herds/FrmRodeos.h"
#include "herds/GrillaRodeos.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/ReportGrid.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;

namespace {

// Three names that differ only at their end.
const QStringList kRaciones{QStringLiteral("Tambo Producción Alta Invierno Ración 01"),
                            QStringLiteral("Tambo Producción Alta Invierno Ración 02"),
                            QStringLiteral("Tambo Producción Alta Invierno Ración 03")};

db::Conexion& c()
{
    return core::conexion();
}

// The names of the list that a user could not tell apart: those cut in the open list
// with no tip to show them whole.
QStringList nombresCortados(QComboBox& lista, const QStringList& nombres)
{
    // The popup has to be open before anything is measured, since the view's width and item
    // rectangles come from its layout on screen.
    lista.showPopup();
    QAbstractItemView* vista = lista.view();
    const QFontMetrics medida(vista->font());
    QStringList cortados;
    for (const QString& nombre : nombres) {
        // A name absent from the list counts as a failure too, so an empty result also proves that
        // every expected name was offered.
        const int i = lista.findText(nombre);
        if (i < 0) {
            cortados << nombre + QStringLiteral(" (missing)");
            continue;
        }
        // The rectangle is taken in the column the combo box displays, which need not be column 0
        // of its model.
        const QRect lugar = vista->visualRect(lista.model()->index(i, lista.modelColumn()));
        // Both widths must suffice: a name 300 pixels wide needs a viewport of at least 308 and an
        // item rectangle of at least 300. A name that fails either test still passes if its
        // tooltip is exactly the full name.
        const bool entero = vista->viewport()->width() >= medida.horizontalAdvance(nombre) + 8 && lugar.width() >= medida.horizontalAdvance(nombre);
        if (!entero && lista.itemData(i, Qt::ToolTipRole).toString() != nombre)
            cortados << nombre;
    }
    // This marker is added whatever the widths and tooltips say, so a list that elides in the
    // middle never passes.
    if (vista->textElideMode() == Qt::ElideMiddle)
        cortados << QStringLiteral("(cut in the middle)");
    lista.hidePopup();
    return cortados;
}

// The herd window, shown and loaded, adding a herd.
void agregarRodeo(herds::FrmRodeos& w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.Form_Load();
    QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
}

}  // namespace

class TestNombres : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function, so no test depends on rows left by another.
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        core::globales().empresa.Mostrar_Confirmacion = QStringLiteral("No");
        // These tables are emptied first because the inserts below use fixed ids and the tests
        // expect known contents.
        for (const char* tabla : {"escenarios", "turnos", "actividad", "categorias_hacienda", "corral"})
            c().execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(tabla));
        c().execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (1, 'Normal')"));
        c().execute(QStringLiteral("INSERT INTO turnos (descripcion) VALUES ('Mañana')"));
        c().execute(QStringLiteral("INSERT INTO actividad (id, descripcion) VALUES (1, 'Tambo')"));
        c().execute(QStringLiteral("INSERT INTO categorias_hacienda (id_cat, categoria) VALUES (1, 'Vaquillonas de "
                                   "reposición preñadas 01'), (2, 'Vaquillonas de reposición preñadas 02')"));
        c().execute(QStringLiteral("INSERT INTO corral (id_corral, descripcion, id_actividad) VALUES (1, 'Norte', 1)"));
        test::Granja g(c());
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz"), .ms = 0.5});
        for (const QString& nombre : kRaciones)
            g.racion({.descripcion = nombre,
                      .lineas = {{.alimento = maiz, .cantidad = 5, .porc = 100, .ctc = 10, .ptc = 100}}});
    }
    // Runs after each test function has returned, when its local window is already destroyed, so
    // the connection closes with no window left open.
    void cleanup() { core::globales().conexion.close(); }

    // The ration dropdown of a herd's distribution tells the three rations apart.
    void theRationsOfTheDistributionShowWhole()
    {
        // Declared before the window, so it is destroyed after it and stays in place for the
        // window's whole life.
        test::ScriptedDialogs dialogs;
        herds::FrmRodeos w;
        agregarRodeo(w);
        ui::Fila* fila = nullptr;
        // Rows whose record is null are passed over; the loop stops at the first row that has one.
        for (int i = 0; i < w.ReportDist->rowCount() && !fila; ++i)
            if (w.ReportDist->row(i)->record())
                fila = w.ReportDist->row(i);
        QVERIFY(fila);
        w.ReportDist->editCell(fila, w.ReportDist->column(herds::col_dist::Receta));
        QVERIFY(w.ReportDist->isEditing());
        // The cell editor is reached through the keyboard focus. The cast gives null if nothing
        // has focus or the focused widget is not a combo box, and the check below then fails.
        QWidget* foco = QApplication::focusWidget();
        auto* lista = qobject_cast<QComboBox*>(foco);
        QVERIFY(lista);
        const QStringList cortados = nombresCortados(*lista, kRaciones);
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QStringLiteral("; "))));
    }

    // A cell too narrow for its name shows it whole as its tip.
    void aCutNameShowsWholeAsItsTip()
    {
        test::ScriptedDialogs dialogs;
        herds::FrmRodeos w;
        agregarRodeo(w);
        int fila = 0;
        while (!w.ReportDist->row(fila)->record())
            ++fila;
        QVERIFY(test::escribirEnCelda(*w.ReportDist, w.ReportDist->row(fila), w.ReportDist->column(herds::col_dist::Receta),
                                      kRaciones.at(1)));
        QTreeView* vista = w.ReportDist->vistaFilas();
        // The grid's row number is reused as the model's row; the text comparison that follows
        // confirms that both point to the same cell.
        const QModelIndex celda = vista->model()->index(fila, w.ReportDist->column(herds::col_dist::Receta)->index());
        QCOMPARE(celda.data().toString(), kRaciones.at(1));
        const QRect lugar = vista->visualRect(celda);
        // Guards the premise of the test: if the column were wide enough for the name, the tip
        // would prove nothing about cut text.
        QVERIFY(lugar.width() < QFontMetrics(vista->font()).horizontalAdvance(kRaciones.at(1)));
        // The hover is simulated by sending the help event straight to the viewport, with the
        // cell's centre in local and global coordinates. Delivery is synchronous, so the tooltip
        // text can be read on return.
        QHelpEvent pedido(QEvent::ToolTip, lugar.center(), vista->viewport()->mapToGlobal(lugar.center()));
        QApplication::sendEvent(vista->viewport(), &pedido);
        QCOMPARE(QToolTip::text(), kRaciones.at(1));
    }

    // A dropdown of a window of the program, not of a grid, does too.
    void theCategoriesOfAHerdShowWhole()
    {
        test::ScriptedDialogs dialogs;
        herds::FrmRodeos w;
        agregarRodeo(w);
        // These literals must match the category names inserted in init, or they are reported as
        // missing.
        const QStringList cortados = nombresCortados(*w.CmbCat, {QStringLiteral("Vaquillonas de reposición preñadas 01"),
                                                                 QStringLiteral("Vaquillonas de reposición preñadas 02")});
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QStringLiteral("; "))));
    }

private:
    // One directory serves all the tests and is deleted with this object, after the last of them
    // has run.
    QTemporaryDir datos_;
};

int main(int argc, char** argv)
{
    // Must exist before any widget is created, and outlives the test object declared after it.
    app::Aplicacion aplicacion(argc, argv);
    TestNombres prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_nombres.moc"
