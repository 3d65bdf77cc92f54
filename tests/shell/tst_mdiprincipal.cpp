#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/Acceso.h"
#include "core/Globales.h"
#include "platform/ui/Cinta.h"
#include "schema/frmMantenimiento.h"
#include "shell/MdiPrincipal.h"
#include "shell/ModeloCinta.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;

class TestMdiPrincipal : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        core::Globales& g = core::globales();
        g.carpeta = datos_.path();
        g.configuracion = {};
        g.Ruta_BD = datos_.filePath(QStringLiteral("forrax.db"));
        g.Ruta_Backup.clear();
        g.login = {};
        g.login.Tipo_Usuario = 1;
        g.login.Nombre_Usuario = QStringLiteral("Gómez, Luis");
        core::abrirBase(g.conexion, g.configuracion.ajustes(g.Ruta_BD, {}), true);
    }
    void cleanup() { core::globales().conexion.close(); }

    void afterLoginTheWindowShowsItsBars()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        QVERIFY(w.cinta()->pestanas()->count() >= 5);
        QCOMPARE(w.LblMensaje->text(), QStringLiteral("Base de Datos: ") + core::globales().Ruta_BD);
        QVERIFY(w.CmdCrearBackup->isVisible());
        QVERIFY(!w.CmdSalirBackup->isVisible());
        QCOMPARE(w.PanelUsuario->text(), QStringLiteral("Usuario: Gómez, Luis"));
        QCOMPARE(w.PanelDatosReales->text(), QStringLiteral("No existen registros de datos reales"));
        QCOMPARE(w.Fecha_Datos_Reales, QDate::currentDate());
        QVERIFY(dialogs.shown.isEmpty());
    }

    void aRibbonEntryOpensItsWindow()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        QAction* crear = w.cinta()->accion(39, QStringLiteral("Crear Backup"));
        QVERIFY(crear);
        bool abierta = false;
        QTimer::singleShot(0, [&] {
            auto* ventana = qobject_cast<schema::frmMantenimiento*>(QApplication::activeModalWidget());
            abierta = ventana && ventana->Modo == 0 && ventana->CmdBackup->isVisible();
            if (ventana)
                ventana->reject();
        });
        crear->trigger();
        QVERIFY(abierta);
    }

    void messageBarBackupButtonMakesABackupAndStaysOpen()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        QTest::mouseClick(w.CmdCrearBackup, Qt::LeftButton);
        QVERIFY(dialogs.lastText().startsWith(QStringLiteral("El backup se realizó correctamente")));
        QVERIFY(w.isVisible());
    }

    void theApplicationMenusExitClosesTheWindow()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        QAction* salir = w.cinta()->accion(shell::ids::SalirDelPrograma, QStringLiteral("Salir"));
        QVERIFY(salir);
        salir->trigger();
        QVERIFY(!w.isVisible());
        QVERIFY(w.Cerrando);
    }

private:
    QTemporaryDir datos_;
};

QTEST_MAIN(TestMdiPrincipal)
#include "tst_mdiprincipal.moc"
