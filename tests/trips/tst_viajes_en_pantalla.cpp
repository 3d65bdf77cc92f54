#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHelpEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include "core/Globales.h"
#include "platform/db/Conexion.h"
#include "exchange/FrmSucesos.h"
#include "shell/MdiPrincipal.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/LecturaVentana.h"
#include "support/PantallaDePrueba.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "platform/ui/grid/ReportGrid.h"
#include "trips/FrmViajes.h"
#include "trips/GrillaViajes.h"

using namespace forrax;

namespace {

// Opens a window from the ribbon as the program does and runs `mientras` on it while
// it is open, then closes it.
void abrir(const QString& clave, const std::function<void(QWidget&)>& mientras)
{
    shell::MdiPrincipal principal;
    principal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principal));
    bool abierta = false;
    QTimer::singleShot(0, [&] {
        QWidget* ventana = QApplication::activeModalWidget();
        if (!ventana)
            return;
        abierta = true;
        const bool expuesta = QTest::qWaitForWindowExposed(ventana);
        if (expuesta)
            mientras(*ventana);
        ventana->close();
        QVERIFY(expuesta);
    });
    principal.CommandBars_Execute({0, QString(), clave});
    QVERIFY(abierta);
}

// The names of a list that show cut without their whole text in a tip, and those whose
// column, with room enough for it, still left them cut.
QStringList nombresCortados(const ui::ReportGrid& lista, int item)
{
    QStringList cortados;
    QTreeView* vista = lista.vistaFilas();
    const QAbstractItemView* celdas = vista;
    const int columna = lista.column(item)->index();
    const int necesita = celdas->sizeHintForColumn(columna);
    const bool cabe = vista->viewport()->width() >= 2 * necesita;
    for (int fila = 0; fila < vista->model()->rowCount(); ++fila) {
        const QModelIndex celda = vista->model()->index(fila, columna);
        const QString texto = celda.data().toString();
        const QRect lugar = vista->visualRect(celda);
        if (texto.isEmpty() || vista->sizeHintForIndex(celda).width() <= lugar.width())
            continue;
        QHelpEvent ayuda(QEvent::ToolTip, lugar.center(), vista->viewport()->mapToGlobal(lugar.center()));
        QApplication::sendEvent(vista->viewport(), &ayuda);
        if (cabe || QToolTip::text() != texto)
            cortados << texto;
    }
    return cortados;
}

}  // namespace

// The trip windows on the smallest screen the program is used on: every control can be
// reached without maximising the window.
class TestViajesEnPantalla : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        core::globales().login.Tipo_Usuario = 1;
        test::Granja g(core::conexion());
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Silaje de maiz de planta entera")});
        g.racion({.descripcion = QStringLiteral("Novillos terminacion corral 1"), .lineas = {{.alimento = maiz, .cantidad = 5, .ctc = 10}}});
        g.racion({.descripcion = QStringLiteral("Novillos terminacion corral 2"), .lineas = {{.alimento = maiz, .cantidad = 5, .ctc = 10}}});
        g.rodeo({.id = QStringLiteral("1"), .descripcion = QStringLiteral("Novillos Corral Norte 1"), .cabezas = 120});
        g.rodeo({.id = QStringLiteral("2"), .descripcion = QStringLiteral("Novillos Corral Norte 2"), .cabezas = 80});
    }
    void cleanup() { core::globales().conexion.close(); }

    // The planner, then with its trip editor and the remaining shares beside it.
    void elPlanificador()
    {
        test::ScriptedDialogs dialogs;
        QStringList alAbrir;
        QStringList conElEditor;
        QStringList cortados;
        QStringList enTip;
        abrir(QStringLiteral("pres"), [&](QWidget& ventana) {
            auto& w = dynamic_cast<trips::FrmViajes&>(ventana);
            alAbrir = test::fueraDeAlcance(w);
            QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
            QTest::mouseClick(w.CmdRest1, Qt::LeftButton);
            QApplication::processEvents();
            conElEditor = test::fueraDeAlcance(w);
            cortados << nombresCortados(*w.ReportR, trips::col_recetas::Nombre)
                     << nombresCortados(*w.ReportC, trips::col_rodeos::Nombre);
            // however narrow the list, a cut name shows whole in its tip
            w.FrViajes->setMaximumWidth(w.FrViajes->minimumSizeHint().width());
            QApplication::processEvents();
            for (const ui::ReportGrid* lista : {w.ReportR, w.ReportC})
                enTip << nombresCortados(*lista, 1);
        });
        QVERIFY2(alAbrir.isEmpty(), qPrintable(alAbrir.join(QStringLiteral("; "))));
        QVERIFY2(conElEditor.isEmpty(), qPrintable(conElEditor.join(QStringLiteral("; "))));
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QStringLiteral("; "))));
        QVERIFY2(enTip.isEmpty(), qPrintable(enTip.join(QStringLiteral("; "))));
    }

    // The compose panel on the small screen: every cell of the trip list reads whole, the
    // ration and herd lists show more than a handful of rows, and the window takes the
    // work area's height, leaving none of it unused below.
    void elPanelDeArmadoUsaLaPantalla()
    {
        test::ScriptedDialogs dialogs;
        db::Conexion& c = core::conexion();
        c.execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (1, 'Normal')"));
        c.execute(QStringLiteral("INSERT INTO turnos (descripcion) VALUES ('Mañana')"));
        test::Granja g(c);
        for (int i = 10; i <= 20; ++i)
            g.rodeo({.id = QString::number(i), .descripcion = QStringLiteral("Engorde - Terminación %1").arg(i)});
        QStringList cortadas;
        int viajes = 0;
        int filas = 0;
        int libre = 0;
        abrir(QStringLiteral("pres"), [&](QWidget& ventana) {
            auto& w = dynamic_cast<trips::FrmViajes&>(ventana);
            QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
            QApplication::processEvents();
            w.CmbEscenario->setCurrentIndex(w.CmbEscenario->findData(1));
            test::clicEnCasilla(*w.ReportR, 0, trips::col_recetas::Id);
            dialogs.queueText(QStringLiteral("100"));
            test::clicEnCasilla(*w.ReportC, 0, trips::col_rodeos::Id);
            QTest::mouseClick(w.CmdInsert, Qt::LeftButton);
            QApplication::processEvents();
            viajes = w.ReportV->records().count();
            for (int columna = 0; columna < w.ReportV->columnCount(); ++columna)
                cortadas << test::celdasCortadas(*w.ReportV, columna);
            filas = std::min(test::filasVisibles(*w.ReportR->vistaFilas()), test::filasVisibles(*w.ReportC->vistaFilas()));
            libre = w.screen()->availableGeometry().bottom() - w.frameGeometry().bottom();
            QDir carpeta(QCoreApplication::applicationDirPath());
            carpeta.mkpath(QStringLiteral("ventanas"));
            w.grab().save(carpeta.filePath(QStringLiteral("ventanas/13 Planificador armando un viaje.png")));
            dialogs.queue(MsgResult::Yes);  // leaves the composed trip unsaved
        });
        QCOMPARE(viajes, 1);
        QVERIFY2(cortadas.isEmpty(), qPrintable(cortadas.join(QStringLiteral("; "))));
        QVERIFY2(filas >= 6, qPrintable(QString::number(filas)));
        QVERIFY2(libre <= 40, qPrintable(QString::number(libre)));  // at most the frame the window system adds
    }

    void laDescargaDeViajes()
    {
        test::ScriptedDialogs dialogs;
        QStringList fuera;
        abrir(QStringLiteral("suce"), [&](QWidget& ventana) { fuera = test::fueraDeAlcance(ventana); });
        QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join(QStringLiteral("; "))));
    }

private:
    QTemporaryDir datos_;
};

int main(int argc, char** argv)
{
    return test::ejecutarEnPantalla<TestViajesEnPantalla>(test::kPantallaChica, argc, argv);
}

#include "tst_viajes_en_pantalla.moc"
