#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/Globales.h"
#include "exchange/FrmSucesos.h"
#include "shell/MdiPrincipal.h"
#include "support/Granja.h"
#include "support/PantallaDePrueba.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "trips/FrmViajes.h"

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
        QTest::qWaitForWindowExposed(ventana);
        mientras(*ventana);
        ventana->close();
    });
    principal.CommandBars_Execute({0, QString(), clave});
    QVERIFY(abierta);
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
        abrir(QStringLiteral("pres"), [&](QWidget& ventana) {
            auto& w = dynamic_cast<trips::FrmViajes&>(ventana);
            alAbrir = test::fueraDeAlcance(w);
            QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
            QTest::mouseClick(w.CmdRest1, Qt::LeftButton);
            QApplication::processEvents();
            conElEditor = test::fueraDeAlcance(w);
        });
        QVERIFY2(alAbrir.isEmpty(), qPrintable(alAbrir.join(QStringLiteral("; "))));
        QVERIFY2(conElEditor.isEmpty(), qPrintable(conElEditor.join(QStringLiteral("; "))));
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

FORRAX_TEST_EN_PANTALLA(TestViajesEnPantalla, test::kPantallaChica)

#include "tst_viajes_en_pantalla.moc"
