/*
 * Tests the program's main window from its construction to its closing: the ribbon and its
 * commands, the start-up tasks, the backup, the background, the timers and the start screen's
 * panels. Most commands enter through CommandBars_Execute or a ribbon action. Windows that open
 * modal hold up the call that opens them, so a zero timer or ventanaModal deals with them from
 * inside. Timers are not waited for: their timeout is invoked directly, usually after stopping T2
 * so that the start-up tasks run when the test decides. Messages are captured by ScriptedDialogs
 * and the wait window's texts by VistaEspera.
 */
#include <functional>

#include <QAction>
#include <QContextMenuEvent>
#include <QCheckBox>
#include <QDateEdit>
#include <QMenu>
#include <QDir>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QFile>
#include <QImage>

#include "ProgramVersion.h"
#include "audit/FrmAuditoria.h"
#include "platform/chart/ChartView.h"
#include "reports/Frminfter.h"
#include "reports/SemanaInicio.h"
#include "core/Acceso.h"
#include "core/FrmTablero.h"
#include "core/Globales.h"
#include "core/Seteos.h"
#include "core/Sucesos.h"
#include "feeds/FrmPrecioLeche.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "platform/ui/Cinta.h"
#include "platform/ui/PanelInicio.h"
#include "production/Produccion.h"
#include "schema/Backup.h"
#include "schema/VersionBase.h"
#include "schema/frmMantenimiento.h"
#include "shell/MdiPrincipal.h"
#include "shell/Fondo.h"
#include "shell/ModeloCinta.h"
#include "shell/Paneles.h"
#include "schema/Actualizaciones.h"
#include "support/Granja.h"
#include "support/InformeEstandar.h"
#include "support/ProgramaDePrueba.h"
#include "support/Raton.h"
#include "support/ScriptedDialogs.h"
#include "support/ServidorFtp.h"
#include "support/VentanaModal.h"
#include "support/NubeDePrueba.h"
#include "support/VistaEspera.h"
#include "util/frmBack.h"

using namespace forrax;
using forrax::test::ventanaModal;

namespace {

}  // namespace

class TestMdiPrincipal : public QObject {
    Q_OBJECT
private slots:
    // The database file is not deleted here, and the data folder is the same for all tests. One
    // that renames a table or leaves a picture or folder behind has to put things back, or the
    // tests after it start from its leftovers.
    void init()
    {
        test::abrirProgramaDePrueba(datos_.path());
        core::globales().login.Tipo_Usuario = 1;
        core::globales().login.Nombre_Usuario = QStringLiteral("Gómez, Luis");
    }
    void cleanup() { core::globales().conexion.close(); }

    void afterLoginTheWindowShowsItsBars()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        QVERIFY(w.cinta()->pestanas()->count() >= 5);
        // The message bar names the database in use and offers the backup button, while
        // CmdSalirBackup stays hidden.
        QCOMPARE(w.LblMensaje->text(), QStringLiteral("Base de Datos: ") + core::globales().Ruta_BD);
        QVERIFY(w.CmdCrearBackup->isVisible());
        QVERIFY(!w.CmdSalirBackup->isVisible());
        QCOMPARE(w.PanelUsuario->text(), QStringLiteral("Usuario: Gómez, Luis"));
        // Without real data the panel says so and the date falls back to today instead of staying
        // invalid.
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
        // trigger() does not return while the modal window is open, so the check is scheduled
        // beforehand and runs inside that window's event loop. It must also close the window, or
        // the test would hang. If another window opens, or none, abierta stays false.
        QTimer::singleShot(0, [&] {
            auto* ventana = qobject_cast<schema::frmMantenimiento*>(QApplication::activeModalWidget());
            abierta = ventana && ventana->Modo == 0 && ventana->CmdBackup->isVisible();
            if (ventana)
                ventana->reject();
        });
        crear->trigger();
        QVERIFY(abierta);
    }

    // Every button of the ribbon, the application menu and the top row does something when
    // chosen: a button without a list is there to open its window or run its command.
    void everyRibbonButtonHasItsCommand()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        // Built with the same user type as the window, so the buttons checked are those this user
        // gets.
        const ui::ContenidoCinta cinta = shell::construirCinta(core::conexion(), core::globales().login.Tipo_Usuario);
        QVector<ui::BotonCinta> botones = cinta.menuAplicacion + cinta.filaSuperior;
        for (const ui::PestanaCinta& pestana : cinta.pestanas)
            for (const ui::GrupoCinta& grupo : pestana.grupos)
                botones += grupo.botones;
        // Keeps the loop from passing by having next to nothing to check.
        QVERIFY(botones.size() > 40);
        // The list grows while it is walked: a button with a list adds its entries at the end and
        // is itself skipped, so one with three entries puts three more to be checked. This needs
        // an index and a copy of the button, because appending can move the elements and leave
        // iterators and references dangling.
        for (int i = 0; i < botones.size(); ++i) {
            const ui::BotonCinta b = botones[i];
            if (!b.lista.isEmpty()) {
                botones += b.lista;
                continue;
            }
            // Asked with the same four values a chosen button carries. On failure the caption, id
            // and key tell which button has no command.
            QVERIFY2(w.despachador().atiende({b.id, b.caption, b.clave, b.referencia}),
                     qPrintable(QStringLiteral("%1 (id %2, clave \"%3\")").arg(b.caption).arg(b.id).arg(b.clave)));
        }
    }

    void theApplicationMenusMixersOpensTheMixerRegistry()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        QAction* mixers = w.cinta()->accion(shell::ids::Mixers, QStringLiteral("Mixers"));
        QVERIFY(mixers);
        // ventanaModal runs the action and gives the class name of the modal window it opened, or
        // an empty text when none opened.
        QCOMPARE(ventanaModal([&] { mixers->trigger(); }), QStringLiteral("forrax::exchange::FrmMixers"));
    }

    // The wait window stays up while the database is upgraded, and only then.
    void theStartUpUpgradeRunsUnderTheWaitWindow_data()
    {
        // antigua decides whether the database is stamped as older, and mensajes is what the wait
        // window should have said: one text for the upgrade, none when the database is current.
        QTest::addColumn<bool>("antigua");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("older database") << true << QStringList {QStringLiteral("Actualizando Base de Datos... Por Favor Espere")};
        QTest::newRow("current database") << false << QStringList();
    }
    void theStartUpUpgradeRunsUnderTheWaitWindow()
    {
        QFETCH(bool, antigua);
        QFETCH(QStringList, mensajes);
        test::ScriptedDialogs dialogs;
        // Only the stamp is changed, and that is enough for the start-up to take the database as
        // one to upgrade.
        if (antigua)
            schema::estamparVersion(core::conexion(), QStringLiteral("0.1.0"));
        // Created before the main window because the upgrade runs inside its constructor; created
        // later it would miss the message.
        const test::VistaEspera vista;
        shell::MdiPrincipal w;
        QCOMPARE(vista.mensajes, mensajes);
        QVERIFY(vista.siempreArriba);
        QVERIFY(!util::frmBack::cargada());
        // Either way the database must end up stamped with the version of the program.
        QCOMPARE(schema::versionGuardada(core::conexion()), QString::fromLatin1(kVersionText));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void messageBarBackupButtonMakesABackupAndStaysOpen()
    {
        test::ScriptedDialogs dialogs;
        // With this setting at 0 the backup is followed by the compaction, hence the two wait
        // messages expected below, in that order.
        core::conexion().execute(QStringLiteral("UPDATE mi_empresa SET NoRepara = 0"));
        shell::MdiPrincipal w;
        w.show();
        // Watching begins once the main window is up, so mensajes holds what the backup shows and
        // nothing from the start-up.
        const test::VistaEspera vista;
        QTest::mouseClick(w.CmdCrearBackup, Qt::LeftButton);
        QCOMPARE(vista.mensajes, (QStringList {QStringLiteral("Realizando Backup... Por Favor Espere"),
                                               QStringLiteral("Compactando Base de Datos... Por Favor Espere")}));
        QVERIFY(vista.siempreArriba);
        QVERIFY(!util::frmBack::cargada());
        QVERIFY(dialogs.lastText().startsWith(QStringLiteral("El backup se realizó correctamente")));
        // The result must be told after the wait window has gone, as that window stays on top of
        // the others and could cover the box.
        QVERIFY(!dialogs.shown.last().underWaitWindow);
        QVERIFY(w.isVisible());
    }

    // A backup that fails is reported once the wait window is gone, and no wait cursor stays.
    void aFailedBackupIsReportedUnderTheNormalCursor()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        // A plain file takes the place of the parent folder, so the folder "no_es_carpeta/backups"
        // cannot be created and the backup fails for a reason that does not depend on permissions.
        const QString archivo = QDir(datos_.path()).filePath(QStringLiteral("no_es_carpeta"));
        QFile ocupado(archivo);
        QVERIFY(ocupado.open(QIODevice::WriteOnly));
        ocupado.close();
        schema::guardarCarpetaBackups(core::globales().carpeta, archivo + QStringLiteral("/backups"));
        const test::VistaEspera vista;
        QTest::mouseClick(w.CmdCrearBackup, Qt::LeftButton);
        // One message and not two: after a failed backup the compaction is not begun.
        QCOMPARE(vista.mensajes, QStringList {QStringLiteral("Realizando Backup... Por Favor Espere")});
        QVERIFY(dialogs.lastText().endsWith(QStringLiteral(" en procedimiento Realizar_Backup de Formulario MdiPrincipal")));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Backup"));
        QVERIFY(!dialogs.shown.last().underWaitWindow);
        QVERIFY(!util::frmBack::cargada());
        QVERIFY(!dialogs.shown.last().underWaitCursor);
        // A null override cursor means that each wait cursor set was also restored, not just
        // hidden under another.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Both ways out close the window as its close box does: each open window asks about
    // its unsaved edits and the closing backup is made, rather than the program ending
    // where it stands.
    void bothExitsCloseTheWindow_data()
    {
        // Chooses the way out: false triggers the action of the ribbon's application menu, true
        // sends the command that carries the key "sal". Both must end in the same state.
        QTest::addColumn<bool>("delMenu");
        QTest::newRow("application menu") << false;
        QTest::newRow("the menu table's Salir") << true;
    }
    void bothExitsCloseTheWindow()
    {
        QFETCH(bool, delMenu);
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        if (delMenu) {
            w.CommandBars_Execute({41, QStringLiteral("Salir"), QStringLiteral("sal")});
        } else {
            QAction* salir = w.cinta()->accion(shell::ids::SalirDelPrograma, QStringLiteral("Salir"));
            QVERIFY(salir);
            salir->trigger();
        }
        QVERIFY(!w.isVisible());
        QVERIFY(w.Cerrando);
    }

    void startScreenPanelsFollowTheSettings()
    {
        test::ScriptedDialogs dialogs;
        // The flags are stored as -1 for yes and 0 for no: scores and stock alarm on, chart off.
        core::conexion().execute(QStringLiteral("UPDATE mi_empresa SET mostrar_puntaje_op = -1, mostrar_alarma_stock = -1, "
                                                "mostrar_alarma_grafico = 0"));
        shell::MdiPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.FrAlaPunt->isVisible());
        QVERIFY(w.FrAlaStock->isVisible());
        QVERIFY(!w.FrAlaGra->isVisible());
        // Kept before the scores panel is closed, to show afterwards that the stock alarm moved up
        // into its place.
        const int debajo = w.FrAlaStock->y();
        QVERIFY(debajo > w.FrAlaPunt->geometry().bottom());
        // Closing the scores panel moves the stock alarm up, for this run only.
        QTest::mouseClick(w.FrAlaPunt->botonCerrar(), Qt::LeftButton);
        // Closing the panel turns off the setting held in memory while the stored one stays on, so
        // the database still asks for the panel at the next start.
        QVERIFY(!core::globales().empresa.Mostrar_Puntaje_Op);
        QVERIFY(w.FrAlaStock->y() < debajo);
        QVERIFY(core::conexion().scalar(QStringLiteral("SELECT mostrar_puntaje_op FROM mi_empresa")).toInt() != 0);
    }

    void panelLayout_data()
    {
        QTest::addColumn<bool>("puntaje");
        QTest::newRow("with the scores") << true;
        QTest::newRow("without the scores") << false;
    }
    void panelLayout()
    {
        QFETCH(bool, puntaje);
        // The layout is a plain calculation on a size, so no window is needed. For 1200 by 900 the
        // stock panel starts at 238 and is 450 high with the scores; without them it starts at 6
        // and is 767 high. The chart starts at 600 in both cases and must not touch it.
        const shell::Paneles p = shell::disponerPaneles(QSize(1200, 900), puntaje);
        QCOMPARE(p.stock.top(), puntaje ? 225 + 13 : 6);
        QCOMPARE(p.stock.height(), puntaje ? 450 : 900 - 133);
        QCOMPARE(p.grafico.left(), 600);
        QVERIFY(!p.grafico.intersects(p.stock));
    }

    void backgroundIsChosenAndRestored()
    {
        test::ScriptedDialogs dialogs;
        const QString imagen = datos_.filePath(QStringLiteral("campo.png"));
        // A real picture has to exist on disk, since choosing a path that is not there changes
        // nothing.
        QImage(40, 30, QImage::Format_RGB32).save(imagen);
        shell::MdiPrincipal w;
        w.show();
        // Fondo_Personal goes through three values here: 0 while no picture has been chosen, 1
        // once a copy of one lies in the data folder, and 2 after going back to the original,
        // which deletes the copy.
        QCOMPARE(w.Fondo_Personal, 0);
        dialogs.queuePath(QString());  // cancelled: nothing changes, no message
        w.CommandBars_Execute({shell::ids::CambiarFondo, QStringLiteral("Cambiar Fondo"), {}});
        QCOMPARE(w.Fondo_Personal, 0);
        dialogs.queuePath(datos_.filePath(QStringLiteral("borrada.png")));  // no longer there: the same
        w.CommandBars_Execute({shell::ids::CambiarFondo, QStringLiteral("Cambiar Fondo"), {}});
        QCOMPARE(w.Fondo_Personal, 0);
        QVERIFY(!QFile::exists(shell::rutaLogo(datos_.path())));
        dialogs.queuePath(imagen);
        w.CommandBars_Execute({shell::ids::CambiarFondo, QStringLiteral("Cambiar Fondo"), {}});
        QCOMPARE(w.Fondo_Personal, 1);
        QVERIFY(QFile::exists(shell::rutaLogo(datos_.path())));
        w.CommandBars_Execute({shell::ids::FondoOriginal, QStringLiteral("Fondo Original"), {}});
        QCOMPARE(w.Fondo_Personal, 2);
        QVERIFY(!QFile::exists(shell::rutaLogo(datos_.path())));
        QCOMPARE(dialogs.shown.size(), 3);  // the three file dialogs, no message
    }

    // A picture that cannot be copied into the data folder is told in the main window's
    // standard form, and the background goes back to the original.
    void aBackgroundThatCannotBeCopiedIsTold()
    {
        test::ScriptedDialogs dialogs;
        const QString imagen = datos_.filePath(QStringLiteral("campo.png"));
        QImage(40, 30, QImage::Format_RGB32).save(imagen);
        // A folder where the copy is written first stops it.
        const QString temporal = shell::rutaLogo(datos_.path()) + QStringLiteral(".nuevo");
        // The folder is given a subfolder so that it is not empty and cannot be cleared away by a
        // simple removal before the copy is written.
        QVERIFY(QDir().mkpath(temporal + QStringLiteral("/ocupada")));
        shell::MdiPrincipal w;
        w.show();
        dialogs.queuePath(imagen);
        w.CommandBars_Execute({shell::ids::CambiarFondo, QStringLiteral("Cambiar Fondo"), {}});
        // Removed before the checks, because a failed check returns at once and would leave the
        // obstacle in the shared folder for the tests that follow.
        QDir(temporal).removeRecursively();
        QCOMPARE(w.Fondo_Personal, 0);
        QCOMPARE(dialogs.shown.last().icon, MsgIcon::Critical);
        QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("Error ")), qPrintable(dialogs.lastText()));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("(No se pudo copiar la imagen")));
        QVERIFY(dialogs.lastText().endsWith(QStringLiteral(") en procedimiento Elegir_Fondo de Formulario MdiPrincipal")));
        QVERIFY(!dialogs.lastText().contains(QStringLiteral("Numero")));
    }

    void theBackgroundsRightClickMenuOffersItsTwoCommands()
    {
        test::ScriptedDialogs dialogs;
        // Put in place before the window is built, which therefore starts with the user's picture,
        // value 1. The format is given explicitly, so it does not depend on the name of the file.
        QImage(40, 30, QImage::Format_RGB32).save(shell::rutaLogo(datos_.path()), "BMP");
        shell::MdiPrincipal w;
        w.show();
        QCOMPARE(w.Fondo_Personal, 1);
        QWidget* fondo = w.area()->viewport();
        // The event goes to the viewport, the widget that receives the mouse in a scrolling area,
        // with the same point in local and in global coordinates.
        QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 20), fondo->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(fondo, &clic);
        // sendEvent has already returned and the menu is still open, so it is shown without
        // blocking and its entries can be read here.
        QVERIFY(w.MenuContextual->isVisible());
        QStringList textos;
        for (QAction* a : w.MenuContextual->actions())
            textos << a->text();
        QCOMPARE(textos, (QStringList{QStringLiteral("Cambiar Fondo"), QStringLiteral("Fondo Original")}));
        // trigger() runs the last entry, "Fondo Original", but does not close the menu as a real
        // click would, so it is closed by hand.
        w.MenuContextual->actions().last()->trigger();
        w.MenuContextual->close();
        QCOMPARE(w.Fondo_Personal, 2);
        QVERIFY(!QFile::exists(shell::rutaLogo(datos_.path())));
    }

    // Items of the tables whose id is one of the background's act only without a key,
    // and with one do nothing at all: their key is not looked up either.
    void backgroundIdsWithAKeyDoNothing_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("Cambiar Fondo") << shell::ids::CambiarFondo;
        QTest::newRow("Fondo Original") << shell::ids::FondoOriginal;
    }
    void backgroundIdsWithAKeyDoNothing()
    {
        QFETCH(int, id);
        test::ScriptedDialogs dialogs;
        QImage(40, 30, QImage::Format_RGB32).save(shell::rutaLogo(datos_.path()), "BMP");
        shell::MdiPrincipal w;
        w.show();
        // The key "carali" opens the feed catalogue when it comes with that window's own id. No
        // window opening here shows that the id of the background is looked at first and the key
        // is then ignored.
        QCOMPARE(ventanaModal([&] { w.CommandBars_Execute({id, QStringLiteral("Alimentos"), QStringLiteral("carali")}); }),
                 QString());
        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(QFile::exists(shell::rutaLogo(datos_.path())));
        QCOMPARE(w.Fondo_Personal, 1);
        // The command left the picture where it was, so the test removes it; otherwise the next
        // main window would start with a personal background.
        QFile::remove(shell::rutaLogo(datos_.path()));
    }

    // A step of the load that fails is reported in the window's own words and ends the
    // loading; a settings file that cannot be read is named.
    void aFailingLoadStepIsReportedAndEndsTheLoading()
    {
        test::ScriptedDialogs dialogs;
        const QString seteos = QDir(datos_.path()).filePath(QStringLiteral("Seteos.ini"));
        QFile::remove(seteos);
        // A folder with the name of the settings file: the path exists, so it is not taken as
        // missing, but it cannot be read as a file.
        QVERIFY(QDir().mkpath(seteos));  // there, but no file to read
        shell::MdiPrincipal w;
        // Cleared before the checks, since the first one to fail would return and leave the folder
        // where other tests need the file.
        QDir(seteos).removeRecursively();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" Error MdiPrincipal"));
        QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("Error 75 (No se puede leer el archivo \"") + seteos),
                 qPrintable(dialogs.lastText()));
        QVERIFY(dialogs.lastText().endsWith(QStringLiteral(") en procedimiento Form_Load de Formulario MdiPrincipal")));
        QVERIFY(w.T2->isActive());                      // the steps before it ran
        QCOMPARE(w.cinta()->pestanas()->count(), 0);    // the ribbon after it did not
        // A failed load step is reported but does not end the program, unlike the loss of the
        // database at start-up.
        QVERIFY(!w.Terminado);
    }

    void aRibbonThatCannotBeBuiltSaysSo()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        db::Conexion& c = core::conexion();
        // Renamed after the window was built, so the failure belongs to this second call to
        // CreateRibbonBar. The name is given back before anything is checked, because a failed
        // check would leave the database without its table.
        c.execute(QStringLiteral("ALTER TABLE submenu RENAME TO submenu_aparte"));
        w.CreateRibbonBar();
        c.execute(QStringLiteral("ALTER TABLE submenu_aparte RENAME TO submenu"));
        QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("Error ")), qPrintable(dialogs.lastText()));
        QVERIFY(dialogs.lastText().endsWith(QStringLiteral(" en procedimiento CreateRibbonBar de Formulario MdiPrincipal")));
        QCOMPARE(dialogs.shown.last().icon, MsgIcon::Critical);
        QVERIFY(!w.Terminado);
    }

    // Without its database nothing works: the start-up says so and ends before the window shows.
    void aDatabaseGoneAtStartUpEndsTheProgram()
    {
        test::ScriptedDialogs dialogs;
        // Closed before the constructor runs, so the loss is met while the window loads. Terminado
        // is then what tells that the program must not go on.
        core::conexion().close();
        shell::MdiPrincipal w;
        QVERIFY(w.Terminado);
        QVERIFY(dialogs.lastText().startsWith(QStringLiteral("Se perdió la conexión con la base de datos")));
        QCOMPARE(dialogs.shown.last().icon, MsgIcon::Critical);
        QVERIFY(w.LblMensaje->text().isEmpty());  // nothing after the ribbon was done
    }


    void aSkinIsAppliedAndRemembered()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.CommandBars_Execute({shell::ids::PielSilver, QStringLiteral("Silver"), {}});
        // A new Seteos reads the folder each time, so these values come from what was saved and
        // not from the window's memory: 2 for Silver, then 0 for Vista.
        QCOMPARE(core::Seteos(datos_.path()).Estilo_Visual, 2);
        w.CommandBars_Execute({shell::ids::PielVista, QStringLiteral("Vista"), {}});
        QCOMPARE(core::Seteos(datos_.path()).Estilo_Visual, 0);
    }

    void theMinuteTimerCountsUpToTheDownloadInterval()
    {
        test::ScriptedDialogs dialogs;
        // Downloading is on every two minutes. The timer itself ticks each minute, 60000 ms, and
        // the window counts the ticks.
        core::conexion().execute(QStringLiteral("UPDATE mi_empresa SET descauto = -1, minutos = 2"));
        shell::MdiPrincipal w;
        QVERIFY(w.TimeDesc->isActive());
        QCOMPARE(w.TimeDesc->interval(), 60000);
        core::globales().Alarma_Stock_Lista = 1;
        // A marker row: while it is there the stock list has not been filled again.
        w.Report->records().add()->addItems({QStringLiteral("antes")});
        // Runs what is connected to the timer at once instead of waiting a minute. This is tick
        // one of two, so the marker must survive.
        QMetaObject::invokeMethod(w.TimeDesc, "timeout", Qt::DirectConnection);
        QCOMPARE(w.Report->records().count(), 1);
        // Prepared before the second tick so the signal cannot be missed. The list is filled
        // later, from the event loop, and wait() runs that loop until it is done.
        QSignalSpy llenada(&w, &shell::MdiPrincipal::alarmaStockLlenada);
        QMetaObject::invokeMethod(w.TimeDesc, "timeout", Qt::DirectConnection);
        QVERIFY(llenada.wait());
        QCOMPARE(w.Report->records().count(), 0);  // the stock alarm is computed again
        QCOMPARE(core::globales().Alarma_Stock_Lista, 1);
        core::conexion().execute(QStringLiteral("UPDATE mi_empresa SET descauto = 0"));
        shell::MdiPrincipal sinDescarga;
        QVERIFY(!sinDescarga.TimeDesc->isActive());
        // With downloading off the interval in memory is 0, although the column still holds the 2
        // written above.
        QCOMPARE(core::globales().empresa.Minutos_Descarga, 0.0);
    }

    void theControlPanelOpensFromTheApplicationMenu()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        QAction* tablero = w.cinta()->accion(shell::ids::Tablero, QStringLiteral("Tablero de Control"));
        QVERIFY(tablero);
        bool abierto = false;
        // Runs inside the control panel's own event loop, because trigger() below returns only
        // when that window closes. It notes whether the right window opened and closes it.
        QTimer::singleShot(0, [&] {
            auto* ventana = qobject_cast<core::FrmTablero*>(QApplication::activeModalWidget());
            abierto = ventana != nullptr;
            if (ventana)
                ventana->reject();
        });
        core::globales().Alarma_Stock_Lista = 1;
        // A marker row again: closing the control panel must have the stock alarm computed anew,
        // which takes the row away.
        w.Report->records().add()->addItems({QStringLiteral("antes")});
        tablero->trigger();
        QVERIFY(abierto);
        QSignalSpy llenada(&w, &shell::MdiPrincipal::alarmaStockLlenada);
        QVERIFY(llenada.wait());
        QCOMPARE(w.Report->records().count(), 0);  // the stock alarm is computed again
    }

    void milkPricesOpenWithoutWaiting()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        // The window is not modal, so the command returns with it open and the test goes straight
        // on, with no timer to close it.
        w.CommandBars_Execute({12, QStringLiteral("Precio de la Leche"), QStringLiteral("prelec")});
        auto* ventana = w.ventanas().instancia<feeds::FrmPrecioLeche>();
        QVERIFY(ventana->isVisible());
        QVERIFY(!ventana->isModal());
        w.CommandBars_Execute({12, QStringLiteral("Precio de la Leche"), QStringLiteral("prelec")});
        QCOMPARE(w.ventanas().instancia<feeds::FrmPrecioLeche>(), ventana);  // one shared window
        // Maximized, it leaves the main window's title as it was: the program named once.
        ventana->parentWidget()->showMaximized();
        QCOMPARE(w.windowTitle(), QString::fromLatin1(kProgramTitle));
        ventana->close();
    }

    void feedWindowsOpenModal_data()
    {
        // The ids are the ribbon's: its entry's icon number + 1.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("ventana");
        // Each row pairs the command's id and key with the class name of the window that must
        // open.
        QTest::newRow("catalogue") << 6 << "carali" << "forrax::feeds::FrmAlimentos";
        QTest::newRow("concentrates") << 7 << "caralicon" << "forrax::feeds::FrmConcentrados";
        QTest::newRow("price history") << 8 << "hispre" << "forrax::feeds::FrmHistorialAlim";
        QTest::newRow("rations") << 9 << "diet" << "forrax::rations::FrmRecetas";
        QTest::newRow("outflows by feeding") << 21 << "egxali" << "forrax::outflows::FrmEgresoxAlim";
    }
    void feedWindowsOpenModal()
    {
        QFETCH(int, id);
        QFETCH(QString, clave);
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        // The caption is left empty because the id and key decide what opens. QTEST compares the
        // result with the "ventana" column of the current row.
        QTEST(ventanaModal([&] { w.CommandBars_Execute({id, QString(), clave}); }), "ventana");
    }

    // The feeding reports open modal from their keys; the dynamic report opened before any
    // drill-down says it has nothing to show.
    void feedingReportsOpenModal()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        QCOMPARE(ventanaModal([&] { w.CommandBars_Execute({23, QString(), QStringLiteral("vifal")}); }),
                 QStringLiteral("forrax::reports::FrmViaFalt"));
        QVERIFY(dialogs.shown.isEmpty());
        // The window opens even with nothing to show; the message comes from it, and its title is
        // checked below.
        QCOMPARE(ventanaModal([&] { w.CommandBars_Execute({36, QString(), QStringLiteral("reportd")}); }),
                 QStringLiteral("forrax::reports::FrmReportD"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error en ConsumoxRodeo "));
    }

    void theMilkingsWindowOpensModal()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        QCOMPARE(ventanaModal([&] { w.CommandBars_Execute({0, QString(), QStringLiteral("cabprod")}); }),
                 QStringLiteral("forrax::production::FrmCabProd"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // While the milkings are kept in step with the cloud, the start sends those pending,
    // under the wait window and without a word.
    void theStartUpTimerSendsThePendingMilkings()
    {
        SALTAR_SIN_NUBE();
        test::NubeDePrueba nube;
        nube.agregarCliente(15, QStringLiteral("clave"));
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        // Stopped at once so that the start-up tasks run a single time, when the test fires them,
        // and not by themselves before the cloud is connected.
        w.T2->stop();
        nube.conectarEmpresa(QStringLiteral("WEB"));
        core::globales().empresa.Sinc_Produccion = true;
        production::guardarOrdene(core::conexion(), {.fecha = QDate(2024, 3, 5), .turno = QStringLiteral("Mañana")});
        const test::VistaEspera vista;
        QMetaObject::invokeMethod(w.T2, "timeout", Qt::DirectConnection);
        // The flag is global and outlives the window, so it is turned off before the checks, any
        // of which can leave the function early.
        core::globales().empresa.Sinc_Produccion = false;
        // Just the first message is compared, because other start-up tasks may add theirs after
        // it.
        QCOMPARE(vista.mensajes.first(), QStringLiteral("Sincronizando Produccion... Por Favor Espere"));
        QCOMPARE(nube.conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM cabezas_produccion")).toInt(), 1);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Milkings the cloud refuses at start-up are reported once the wait window is gone.
    void theStartUpTimerReportsARefusedUpload()
    {
        SALTAR_SIN_NUBE();
        test::NubeDePrueba nube;
        nube.agregarCliente(15, QStringLiteral("clave"));
        test::ScriptedDialogs dialogs;
        const test::LineasDeSucesos sucesos;
        shell::MdiPrincipal w;
        w.T2->stop();
        nube.conectarEmpresa(QStringLiteral("WEB"));
        core::globales().empresa.Sinc_Produccion = true;
        production::guardarOrdene(core::conexion(), {.fecha = QDate(2024, 3, 5), .turno = QStringLiteral("Mañana")});
        // Statements are counted from here: the check is 1, the download 2, the look 3 and the
        // insert 4. A change in the number of statements before the insert means changing this
        // number.
        nube.fallar(4, test::NubeDePrueba::Falla::Rechazo);  // the insert, after the check, download and look
        QMetaObject::invokeMethod(w.T2, "timeout", Qt::DirectConnection);
        core::globales().empresa.Sinc_Produccion = false;
        const QString falta = test::faltaEnInforme(dialogs, sucesos, QStringLiteral("MdiPrincipal"), QStringLiteral("T2_Timer"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("(ERROR Carga receta)")));
    }

    // A day's booking of the automatic trips that fails is reported as the main window's.
    void aFailedBookingOfTheAutomaticTripsIsReported()
    {
        db::Conexion& c = core::conexion();
        c.execute(QStringLiteral("DELETE FROM Importaciones_Automaticas"));  // today not claimed yet
        // The templates out of reach, given back for the tests that follow on this database.
        c.execute(QStringLiteral("ALTER TABLE Viajes_Automaticos RENAME TO Viajes_Automaticos_Aparte"));
        // A guard and not a plain statement at the end, because a failed check returns from the
        // function and the name must be given back even then.
        const auto devolver = qScopeGuard(
            [&c] { c.execute(QStringLiteral("ALTER TABLE Viajes_Automaticos_Aparte RENAME TO Viajes_Automaticos")); });
        test::ScriptedDialogs dialogs;
        const test::LineasDeSucesos sucesos;
        shell::MdiPrincipal w;
        w.T2->stop();
        QMetaObject::invokeMethod(w.T2, "timeout", Qt::DirectConnection);
        const QString falta =
            test::faltaEnInforme(dialogs, sucesos, QStringLiteral("MdiPrincipal"), QStringLiteral("dar_viajes_automaticos"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        // The day must not stay claimed after a failure, or it would count as booked without any
        // trip.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Importaciones_Automaticas")).toInt(), 0);
    }

    void helpShowsTheSuppliersContact()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.CommandBars_Execute({44, QStringLiteral("Soporte Tecnico"), QStringLiteral("AYU")});
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Ayuda no Disponible"));
        // The help has no text of its own: it repeats what the contact panel shows, so the two
        // must stay equal.
        QCOMPARE(dialogs.lastText(), w.PanelContacto->text());
        QVERIFY(!dialogs.lastText().isEmpty());
    }

    void theStartUpTimerAnnouncesANewVersion()
    {
        REQUIERE_SERVIDOR_FTP();
        const test::ServidorFtp servidor = *test::servidorFtpDePrueba();
        // The process id in the name keeps apart the folders of runs that share the same server.
        const QString carpeta = QStringLiteral("/publicadas_%1").arg(QCoreApplication::applicationPid());
        QDir().mkpath(servidor.raiz + carpeta);
        // The file is left empty: the version is taken from its name, and 98.0.0 is meant to be
        // higher than that of the program.
        QFile nueva(servidor.raiz + carpeta + QStringLiteral("/forrax_98.0.0.tar.gz"));
        QVERIFY(nueva.open(QIODevice::WriteOnly));
        nueva.close();
        schema::AjustesActualizacion a;
        a.servidor = servidor.host;
        a.puerto = servidor.port;
        a.usuario = servidor.usuario;
        a.password = servidor.password;
        a.carpeta = carpeta;
        // Saved before the window is built, so the check finds the server, the login and the
        // folder when T2 fires.
        schema::guardarAjustesActualizacion(datos_.path(), a);

        test::ScriptedDialogs dialogs;
        core::globales().Buscar_Actualizaciones = true;
        shell::MdiPrincipal w;
        w.T2->stop();
        // Declines the offer, so the test ends at the announcement. pending() then shows that the
        // question was really asked.
        dialogs.queue(MsgResult::No);
        const test::VistaEspera vista;
        QMetaObject::invokeMethod(w.T2, "timeout", Qt::DirectConnection);
        QCOMPARE(vista.mensajes, QStringList {QStringLiteral("Comprobando si hay actualizaciones... Por Favor Espere")});
        QVERIFY(dialogs.lastText().contains(QStringLiteral("98.0.0")));
        QVERIFY(!dialogs.shown.last().underWaitWindow);
        QCOMPARE(dialogs.pending(), 0);
        core::globales().Buscar_Actualizaciones = false;
    }

    // With no server to ask, the check is reported as failed once the wait window is gone.
    void anUpdateCheckThatCannotConnectIsReported()
    {
        QTcpServer cerrado;
        QVERIFY(cerrado.listen(QHostAddress::LocalHost));
        schema::AjustesActualizacion a;
        a.servidor = QStringLiteral("127.0.0.1");
        // Listening for a moment gets a free port from the system, and closing it leaves a port
        // where nobody answers. The number has to be read before close(), as a server that is not
        // listening reports 0.
        a.puerto = cerrado.serverPort();
        cerrado.close();
        schema::guardarAjustesActualizacion(datos_.path(), a);

        test::ScriptedDialogs dialogs;
        core::globales().Buscar_Actualizaciones = true;
        shell::MdiPrincipal w;
        w.T2->stop();
        const test::VistaEspera vista;
        QMetaObject::invokeMethod(w.T2, "timeout", Qt::DirectConnection);
        // Turned off before the checks, because the flag is global and a failed check would leave
        // the search on for the tests after this one.
        core::globales().Buscar_Actualizaciones = false;
        QCOMPARE(vista.mensajes, QStringList {QStringLiteral("Comprobando si hay actualizaciones... Por Favor Espere")});
        QVERIFY(!util::frmBack::cargada());
        QVERIFY(dialogs.lastText().startsWith(QStringLiteral("No se pudo comprobar si hay actualizaciones.")));
        QVERIFY(!dialogs.shown.last().underWaitWindow);
    }

    void theRealDataPaneOpensTheEventsOfTheLastWeek()
    {
        test::ScriptedDialogs dialogs;
        db::Conexion& c = core::conexion();
        const QDate hoy = QDate::currentDate();
        // Eight days back is out and seven is in, so the two first events mark the exact edge of
        // the week. The two of today share a date and differ only in the order they were recorded.
        core::Grabar_Suceso(c, QStringLiteral("viejo"), hoy.addDays(-8));
        core::Grabar_Suceso(c, QStringLiteral("hace una semana"), hoy.addDays(-7));
        core::Grabar_Suceso(c, QStringLiteral("hoy primero"), hoy);
        core::Grabar_Suceso(c, QStringLiteral("hoy segundo"), hoy);
        shell::MdiPrincipal w;
        w.show();
        QVERIFY(!w.FrSuces->isVisible());
        QTest::mouseClick(w.PanelDatosReales, Qt::LeftButton);
        QVERIFY(w.FrSuces->isVisible());
        QCOMPARE(w.ReportSincro->columnCount(), 3);
        QStringList textos;
        for (int i = 0; i < w.ReportSincro->rowCount(); ++i)
            textos << w.ReportSincro->row(i)->record()->item(2)->text();
        // Within the same day the event recorded last comes first.
        QVERIFY(textos.indexOf(QStringLiteral("hoy segundo")) < textos.indexOf(QStringLiteral("hoy primero")));
        QVERIFY(textos.contains(QStringLiteral("hace una semana")));
        QVERIFY(!textos.contains(QStringLiteral("viejo")));
    }

    // The week's scores and chart are read once the window is on screen, never while it
    // loads; a resize draws the chart again once the resizing pauses; a double click on a
    // day of the daily comparison opens that day's trips in the audit.
    void theStartScreensWeekFillsItsPanelsAfterStartUp()
    {
        test::ScriptedDialogs dialogs;
        // "PCD" selects the daily comparison with three series; the next test uses "PC", which has
        // two.
        db::Conexion& c = programaConPanelesDeInicio(QStringLiteral("PCD"));
        c.execute(QStringLiteral("INSERT INTO usuario (nombre, apellido, nick, operario) VALUES ('Juan', 'Perez', 'jp', -1)"));
        const qint64 juan = c.scalar(QStringLiteral("SELECT MAX(id) FROM usuario")).toLongLong();
        test::Granja granja(c);
        const qint64 heno =
            granja.alimento({.descripcion = QStringLiteral("Heno"), .otras = {{QStringLiteral("rigurosidad"), 10}}});
        const qint64 racion = granja.racion({.descripcion = QStringLiteral("Engorde"), .lineas = {{heno, 5}}});
        // The week ends on the last day with trips and not today: with the last trip two days ago
        // it runs from eight days ago to two days ago.
        const QDate ultimo = QDate::currentDate().addDays(-2);
        // One load of 900 and one of 1000, each entered next to 1000, so the first falls short by
        // 100 and the second is exact. Together they give the operator the 9,5 expected below.
        granja.lecturaViaje({.racion = racion, .fecha = ultimo.addDays(-1), .cargas = {{heno, 900, 1000, juan}}});
        granja.lecturaViaje({.racion = racion, .fecha = ultimo, .cargas = {{heno, 1000, 1000, juan}}});

        shell::MdiPrincipal w;
        // An hour long, so the pause after a resize cannot end by itself while the test runs.
        w.TGrafico->setInterval(3600 * 1000);  // the pause is the test's to end
        QVERIFY(mostrarSinArrancar(w));
        // The window is on screen and its panels are still empty, which shows that the loading
        // itself does not read the week.
        QCOMPARE(w.ReportOP->rowCount(), 0);
        QVERIFY(w.Chart->design().series.isEmpty());

        QSignalSpy dibujos(&w, &shell::MdiPrincipal::graficoDibujado);
        QMetaObject::invokeMethod(w.T2, "timeout", Qt::DirectConnection);
        const reports::SemanaInicio semana{ultimo.addDays(-6), ultimo};
        QCOMPARE(w.FrAlaPunt->titulo(), QStringLiteral("Puntaje ") + reports::textoSemana(semana));
        QCOMPARE(w.ReportOP->rowCount(), 1);
        QCOMPARE(w.ReportOP->row(0)->record()->item(0)->text(), QStringLiteral("Juan, Perez"));
        QCOMPARE(w.ReportOP->row(0)->record()->item(1)->text(), QStringLiteral("9,5"));
        QCOMPARE(dibujos.count(), 1);
        const chart::ChartDesign& design = w.Chart->design();
        QCOMPARE(design.series.size(), 3);
        // Seven labels, one for each day. Point 6 is the last day, with 1000, and point 5 the day
        // before it, with 900.
        QCOMPARE(design.labels.size(), 7);
        QCOMPARE(design.series[1].name, QStringLiteral("Carga"));
        QCOMPARE(design.series[1].points[5].y, 900.0);
        QCOMPARE(design.series[1].points[6].y, 1000.0);

        // Two resizes in a row: neither draws at once, and when the pause ends a single drawing
        // serves for both, taking the count from 1 to 2.
        w.resize(w.width() - 40, w.height() - 30);
        w.resize(w.width() - 20, w.height() - 10);
        QCoreApplication::processEvents();
        QCOMPARE(dibujos.count(), 1);
        QVERIFY(w.TGrafico->isActive());
        QMetaObject::invokeMethod(w.TGrafico, "timeout", Qt::DirectConnection);
        QCOMPARE(dibujos.count(), 2);

        QDate desde;
        QDate hasta;
        // The audit opens modal from the double click, so its dates are read and the window closed
        // from inside its event loop.
        QTimer::singleShot(0, [&] {
            if (auto* audit = qobject_cast<audit::FrmAuditoria*>(QApplication::activeModalWidget())) {
                desde = audit->DTdesde->date();
                hasta = audit->DThasta->date();
                audit->close();
            }
        });
        // Point 5 of the week that starts six days before the last one is the last day minus 1,
        // and both ends of the audit's range must be that day.
        test::dobleClic(w.Chart->viewport(), w.Chart->positionOf({1, 5}));
        QCOMPARE(desde, ultimo.addDays(-1));
        QCOMPARE(hasta, ultimo.addDays(-1));
        QCOMPARE(dibujos.count(), 3);  // drawn again once the audit closed
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The prescribed-against-real chart hands its day to the report's opener; a week that
    // cannot be read is said in the panel, which keeps its chart, and scores that cannot be
    // read are reported.
    void thePrescribedAgainstRealChartHandsItsDayOnAndSaysWhatItCannotRead()
    {
        test::ScriptedDialogs dialogs;
        db::Conexion& c = programaConPanelesDeInicio(QStringLiteral("PC"));
        test::Granja granja(c);
        const QDate ultimo = QDate::currentDate().addDays(-1);
        granja.lecturaViaje({.fecha = ultimo, .descripcion = QStringLiteral("Engorde")});

        shell::MdiPrincipal w;
        QVERIFY(mostrarSinArrancar(w));
        // Runs the start-up tasks held back by mostrarSinArrancar, among them the first drawing of
        // the chart.
        QMetaObject::invokeMethod(w.T2, "timeout", Qt::DirectConnection);
        QCOMPARE(w.Chart->design().series.size(), 2);
        QCOMPARE(w.Chart->design().series[1].name, QStringLiteral("Real"));

        QSignalSpy dibujos(&w, &shell::MdiPrincipal::graficoDibujado);
        QDate desde;
        QDate hasta;
        bool porDia = false;
        QTimer::singleShot(0, [&] {
            if (auto* informe = qobject_cast<reports::Frminfter*>(QApplication::activeModalWidget())) {
                desde = informe->DTdesde->date();
                hasta = informe->DThasta->date();
                porDia = informe->ChFec->isChecked();
                informe->close();
            }
        });
        // Point 4 is the last day minus 6 plus 4, that is minus 2. The only trip is on the last
        // day, so the report finds nothing there and says so.
        test::dobleClic(w.Chart->viewport(), w.Chart->positionOf({0, 4}));
        QCOMPARE(desde, ultimo.addDays(-2));
        QCOMPARE(hasta, ultimo.addDays(-2));
        QVERIFY(porDia);
        QCOMPARE(dibujos.count(), 1);  // drawn again once the report closed
        // a day without trips, as the report says
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastText(), QStringLiteral("No hay viajes en el rango elegido"));
        // Emptied so the checks further down count only the boxes of the failures provoked there.
        dialogs.shown.clear();

        QDate pedido;
        // The opener is a replaceable function: this one just notes the day, so no report opens.
        // The chart must be drawn again after it returns, just as after the real window.
        w.abrirPrescriptoReal = [&pedido](const QDate& dia) { pedido = dia; };
        test::dobleClic(w.Chart->viewport(), w.Chart->positionOf({0, 4}));
        QCOMPARE(pedido, ultimo.addDays(-2));
        QCOMPARE(dibujos.count(), 2);

        const QString titulo = w.Chart->design().title;
        c.execute(QStringLiteral("DROP TABLE lectura_carga"));
        // With its table gone the week cannot be read. The failure is written in the panel's
        // label, without any box, and the chart keeps the design it had, title included.
        w.Dibujar_Grafico();
        QVERIFY(!w.LblGrafico->isHidden());
        QVERIFY(w.LblGrafico->text().startsWith(QStringLiteral("No se pudo leer la semana del gráfico: ")));
        QCOMPARE(w.Chart->design().title, titulo);
        QVERIFY(dialogs.shown.isEmpty());

        // The same missing table reaches the user another way here: the scores report it in a box
        // that names the routine.
        w.Buscar_Puntaje_OP();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.lastText().contains(QStringLiteral("Buscar_Puntaje_OP")));
        QVERIFY(dialogs.shown.last().title.startsWith(QStringLiteral("Error ")));
    }

private:
    // A new program database with the scores and chart panels on, the chart in `modo`.
    db::Conexion& programaConPanelesDeInicio(const QString& modo)
    {
        // Replaces the database opened by init(), so the week holds just the trips the test adds.
        // The reference returned is to the shared connection of the program, not to one owned by
        // the caller.
        test::abrirProgramaNuevo(datos_.path());
        db::Conexion& c = core::conexion();
        c.execute(QStringLiteral("UPDATE mi_empresa SET mostrar_puntaje_op = -1, mostrar_alarma_grafico = -1, "
                                 "alasucgraf = ?"),
                  {modo});
        return c;
    }
    // The window on screen with its start-up tasks held until the test runs them.
    static bool mostrarSinArrancar(shell::MdiPrincipal& w)
    {
        // Stopped before showing, because the wait for the window runs the event loop and T2 could
        // fire in it, filling the panels before the test has looked at them empty.
        w.T2->stop();
        w.show();
        return QTest::qWaitForWindowExposed(&w);
    }

    // Shared by the tests of the run for the database, settings and pictures, and deleted with the
    // test object.
    QTemporaryDir datos_;
};

// Supplies main() with an application object; the moc file follows because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TestMdiPrincipal)
#include "tst_mdiprincipal.moc"
