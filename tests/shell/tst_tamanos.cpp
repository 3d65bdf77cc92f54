#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "core/Globales.h"
#include "platform/ui/grid/ReportGrid.h"
#include "shell/MdiPrincipal.h"
#include "support/DibujoGrilla.h"
#include "support/Granja.h"
#include "support/Pantalla.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;

namespace {

const QSize kPantalla = test::kPantallaChica;

// Shown columns whose section is narrower than what their rows show, as "caption: width < needed".
QStringList columnasEstrechas(const ui::ReportGrid& grilla)
{
    QStringList estrechas;
    const QTreeView* vista = grilla.vistaFilas();
    const QAbstractItemView* celdas = vista;  // what each column's rows show
    for (int i = 0; i < grilla.columnCount(); ++i) {
        const ui::Columna* c = grilla.column(i);
        const int ancho = vista->header()->sectionSize(i);
        const int necesita = celdas->sizeHintForColumn(i);
        if (c->isVisible() && c->width() > 0 && ancho < necesita)
            estrechas << QStringLiteral("%1: %2 < %3").arg(c->caption()).arg(ancho).arg(necesita);
    }
    return estrechas;
}

// Rows with rows under them whose expand button shows nothing.
QStringList botonesInvisibles(const ui::ReportGrid& grilla)
{
    int arbol = 0;
    while (arbol < grilla.columnCount() && !(grilla.column(arbol)->isVisible() && grilla.column(arbol)->width() > 0))
        ++arbol;
    QStringList invisibles;
    for (int i = 0; i < grilla.rowCount(); ++i)
        if (grilla.row(i)->hasChildren() && test::puntosDelBotonExpandir(grilla, i, arbol) == 0)
            invisibles << QStringLiteral("row %1").arg(i);
    return invisibles;
}

}  // namespace

class TestTamanos : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        core::globales().login.Tipo_Usuario = 1;
        db::Conexion& c = core::conexion();
        test::Granja granja(c);
        const qint64 maiz = granja.alimento({.descripcion = QStringLiteral("Silaje de maiz"), .ms = 0.35});
        const qint64 soja = granja.alimento({.descripcion = QStringLiteral("Expeller de soja"), .ms = 0.9});
        granja.precio({.alimento = maiz, .precio = 1234.5});
        c.execute(QStringLiteral("INSERT INTO stock_compra (id, id_alim, FECHA_COMPRA, STK_FECHA, STOCK_COMPRA, restante, "
                                 "precio_uni) VALUES (1, ?, ?, 0, 1000000, 400000, 11)"),
                  {maiz, QDate(2026, 1, 1)});
        granja.concentrado({.descripcion = QStringLiteral("Balanceado terminacion"), .ms = 0.85},
                           {{maiz, 70}, {soja, 30}});
    }
    void cleanup() { core::globales().conexion.close(); }

    void theMainWindowFitsTheScreen()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect disponible = w.screen()->availableGeometry();
        QCOMPARE(disponible.size(), kPantalla);
        QVERIFY(w.minimumSizeHint().width() <= disponible.width());
        QVERIFY(w.minimumSizeHint().height() <= disponible.height());
        QVERIFY2(disponible.contains(w.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                         .arg(w.frameGeometry().x())
                                                                         .arg(w.frameGeometry().y())
                                                                         .arg(w.frameGeometry().width())
                                                                         .arg(w.frameGeometry().height())));
    }

    // Each window opens wide enough for what its grids show, and no larger than the work
    // area; rows with rows under them show their expand button.
    void windowsOpenShowingTheirColumns_data()
    {
        // The ids are the ribbon's: its entry's icon number + 1.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("clave");
        QTest::newRow("feed catalogue") << 6 << "carali";
        QTest::newRow("concentrates") << 7 << "caralicon";
        QTest::newRow("price history") << 8 << "hispre";
    }
    void windowsOpenShowingTheirColumns()
    {
        QFETCH(int, id);
        QFETCH(QString, clave);
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QSize area = w.findChild<QMdiArea*>()->viewport()->size();
        QSize marco;
        QStringList estrechas;
        QStringList sinBoton;
        int grillas = 0;
        QTimer::singleShot(0, [&] {
            QWidget* ventana = QApplication::activeModalWidget();
            if (!ventana)
                return;
            marco = ventana->frameGeometry().size();
            for (const ui::ReportGrid* g : ventana->findChildren<ui::ReportGrid*>())
                if (g->isVisible() && g->columnCount() > 0) {
                    ++grillas;
                    estrechas << columnasEstrechas(*g);
                    sinBoton << botonesInvisibles(*g);
                }
            ventana->close();
        });
        w.CommandBars_Execute({id, QString(), clave});
        QVERIFY(grillas > 0);
        QVERIFY2(estrechas.isEmpty(), qPrintable(estrechas.join(QStringLiteral("; "))));
        QVERIFY2(sinBoton.isEmpty(), qPrintable(sinBoton.join(QStringLiteral("; "))));
        QVERIFY(marco.width() <= area.width());
        QVERIFY(marco.height() <= area.height());
    }

private:
    QTemporaryDir datos_;
};

int main(int argc, char** argv)
{
    const test::PantallaDePrueba pantalla(kPantalla);
    QApplication app(argc, argv);
    TestTamanos prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_tamanos.moc"
