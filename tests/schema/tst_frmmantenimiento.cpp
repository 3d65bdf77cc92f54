/*
 * Drives the maintenance window and the closing of the main window through making, mailing,
 * opening and leaving backups, with real files in a temporary folder. Most of the state lies in
 * core::globales(): opening a backup moves the shared connection from Ruta_BD to an extracted copy
 * whose path is kept in Ruta_Backup, and leaving it moves the connection back and deletes the
 * copy. The tests read these paths, the messages recorded by the dialog and wait window helpers,
 * and the .cab files on disk. Every test needs the program opened by init before it touches the
 * globals.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/Acceso.h"
#include "core/Empresa.h"
#include "core/Globales.h"
#include "schema/Backup.h"
#include "schema/BackupEnUso.h"
#include "schema/CorreoBackup.h"
#include "schema/VersionBase.h"
#include "schema/frmMantenimiento.h"
#include "shell/MdiPrincipal.h"
#include "support/InformeEstandar.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "support/SmtpSink.h"
#include "support/VistaEspera.h"
#include "util/frmBack.h"

using namespace forrax;

class TestFrmMantenimiento : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row, on the same folder every time. Files made by
    // earlier tests are still there, which is why each test saves its backups to a subfolder of
    // its own.
    void init()
    {
        test::abrirProgramaDePrueba(datos_.path());
    }
    void cleanup() { core::globales().conexion.close(); }

    void aBackupIsMadeAndMailed()
    {
        // Declared before the window so that each message the click raises is recorded in shown
        // instead of waiting for a person to answer.
        test::ScriptedDialogs dialogs;
        test::SmtpSink sink;
        schema::frmMantenimiento w;
        abrirParaMandarBackup(w, sink, QStringLiteral("oficina@example.com"), QStringLiteral("copias"));
        // Modo 0 makes backups and Modo 1 opens them, so the list of existing backups has no place
        // here.
        QVERIFY(!w.LstBackups->isVisible());
        w.ChCompactar->setChecked(true);
        // Created just before the click, so mensajes holds only the waits of this backup: first
        // the copy, then the compacting asked for by ChCompactar.
        const test::VistaEspera vista;
        QTest::mouseClick(w.CmdBackup, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(vista.mensajes, (QStringList {QStringLiteral("Realizando Backup... Por Favor Espere"),
                                               QStringLiteral("Compactando Base de Datos... Por Favor Espere")}));
        QVERIFY(vista.siempreArriba);
        // The wait window has to be gone before the result is told; a message underneath it could
        // not be read or answered.
        QVERIFY(!util::frmBack::cargada());
        QVERIFY(!dialogs.shown.last().underWaitWindow);
        QVERIFY2(dialogs.lastText().contains(QStringLiteral("se envió por correo")), qPrintable(dialogs.lastText()));
        QCOMPARE(sink.recibidos().size(), 1);
        QCOMPARE(QDir(datos_.filePath(QStringLiteral("copias"))).entryList({QStringLiteral("*.cab")}).size(), 1);
    }

    // A mail the server refuses leaves the backup made and said, and is told after it
    // through the window's reporter, with the line in the event log.
    void aBackupWhoseMailIsRefusedIsToldAndLogged()
    {
        test::ScriptedDialogs dialogs;
        test::SmtpSink sink;
        schema::frmMantenimiento w;
        abrirParaMandarBackup(w, sink, QStringLiteral("rechazar@example.com"), QStringLiteral("rechazado"));
        const test::LineasDeSucesos sucesos;
        QTest::mouseClick(w.CmdBackup, Qt::LeftButton);
        const QString falta =
            test::faltaEnInforme(dialogs, sucesos, QStringLiteral("frmMantenimiento"), QStringLiteral("CmdBackup_Click"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        // Exactly two messages: the backup's success with its folder, then the report of the
        // failed mail. The first must not be lost because the second step failed.
        QVERIFY2(dialogs.shown.size() == 2, qPrintable(dialogs.lastText()));
        QVERIFY2(dialogs.shown[0].text.startsWith(QStringLiteral("El backup se realizó correctamente en:")),
                 qPrintable(dialogs.shown[0].text));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Backup"));
        // A refused mail does not undo the work: the window still closes as accepted and the .cab
        // stays in the folder, while the sink has received nothing.
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(sink.recibidos().isEmpty());
        QCOMPARE(QDir(datos_.filePath(QStringLiteral("rechazado"))).entryList({QStringLiteral("*.cab")}).size(), 1);
    }

    void aBackupIsOpenedAndLeftWithoutTouchingTheLiveDatabase()
    {
        test::ScriptedDialogs dialogs;
        core::Globales& g = core::globales();
        {
            // The backup is made through the window's own methods without showing it. The block
            // destroys this window before another one is opened in the other mode.
            schema::frmMantenimiento w;
            w.Modo = 0;
            w.Form_Load();
            w.TxtCarpeta->setText(datos_.filePath(QStringLiteral("copias2")));
            w.ChCompactar->setChecked(false);
            w.CmdBackup_Click();
        }
        // Written after the backup, this row tells the two databases apart: a count of 0 means the
        // copy is open, a count of 1 the live file.
        g.conexion.execute(QStringLiteral("INSERT INTO sucesos (Fecha, Descripcion) VALUES (?, 'despues')"), {QDate::currentDate()});

        schema::frmMantenimiento w;
        w.Modo = 1;
        w.show();
        w.Form_Load();
        w.TxtCarpeta->setText(datos_.filePath(QStringLiteral("copias2")));
        // Form_Load runs again once the folder is set, and the list is checked only after that: it
        // must hold the single backup made above.
        w.Form_Load();
        QCOMPARE(w.LstBackups->count(), 1);
        QTest::mouseClick(w.CmdAbrir, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(dialogs.lastText().startsWith(QStringLiteral("Ahora esta conectado a: \n")));
        QVERIFY(!g.Ruta_Backup.isEmpty());
        QCOMPARE(g.conexion.settings().path, g.Ruta_Backup);
        QCOMPARE(g.conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM sucesos WHERE Descripcion = 'despues'")).toInt(), 0);

        // Kept aside because salirDelBackup empties Ruta_Backup, and the path is still needed to
        // check that the copy was deleted.
        const QString copia = g.Ruta_Backup;
        schema::salirDelBackup(g);
        QVERIFY(g.Ruta_Backup.isEmpty());
        QVERIFY(!QFile::exists(copia));
        QCOMPARE(g.conexion.settings().path, g.Ruta_BD);
        QCOMPARE(g.conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM sucesos WHERE Descripcion = 'despues'")).toInt(), 1);
    }

    void aBackupIsCheckedUpgradedAndItsCompanyRead_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("abierto");
        // The version inside the backup decides the case: 99.1.0 is ahead of the program and must
        // be refused, while 0.0.1 is behind it and must be opened and upgraded.
        QTest::newRow("newer") << QStringLiteral("99.1.0") << false;
        QTest::newRow("older") << QStringLiteral("0.0.1") << true;
    }
    void aBackupIsCheckedUpgradedAndItsCompanyRead()
    {
        QFETCH(QString, version);
        QFETCH(bool, abierto);
        test::ScriptedDialogs dialogs;
        core::Globales& g = core::globales();
        const QString carpeta = datos_.filePath(QStringLiteral("copias-") + version);
        // The live database is given the row's version and another company name just long enough
        // to be backed up, then gets its own version back and a third name. Afterwards 'Del
        // Backup' can only come from the copy and 'En Uso' only from the live file.
        const QString actual = schema::versionGuardada(g.conexion);
        g.conexion.execute(QStringLiteral("UPDATE Version SET version = ?"), {version});
        g.conexion.execute(QStringLiteral("UPDATE mi_empresa SET nombre = 'Del Backup'"));
        schema::Realizar_Backup(g.conexion, carpeta, false, 0);
        g.conexion.execute(QStringLiteral("UPDATE Version SET version = ?"), {actual});
        g.conexion.execute(QStringLiteral("UPDATE mi_empresa SET nombre = 'En Uso'"));
        // Refreshes the company held in memory, so that a refused backup can be seen to leave 'En
        // Uso' there.
        core::leerEmpresa(g.conexion, g.empresa);

        // The folder is saved as a setting this time, and Form_Load has to find it there without
        // anything typed into TxtCarpeta.
        schema::guardarCarpetaBackups(g.carpeta, carpeta);
        schema::frmMantenimiento w;
        w.Modo = 1;
        w.show();
        w.Form_Load();
        QCOMPARE(w.LstBackups->count(), 1);
        const QDir restaurados(QDir(g.carpeta).filePath(QStringLiteral("BD_TMP")));
        // Listed before the click and compared after it, instead of expecting an empty folder,
        // because the temporary folder is shared by all tests of the class.
        const QStringList antes = restaurados.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const test::VistaEspera vista;
        QTest::mouseClick(w.CmdAbrir, Qt::LeftButton);
        // Only an upgrade is waited for; a newer backup is refused before it.
        QCOMPARE(vista.mensajes, abierto ? QStringList {QStringLiteral("Actualizando Base de Datos... Por Favor Espere")}
                                         : QStringList());
        QVERIFY(!util::frmBack::cargada());
        QVERIFY(!dialogs.shown.last().underWaitWindow);
        QCOMPARE(g.Ruta_Backup.isEmpty(), !abierto);
        QCOMPARE(g.conexion.settings().path, abierto ? g.Ruta_Backup : g.Ruta_BD);
        // Holds in both cases for different reasons: after a refusal the live file is still the
        // open one, and after an opening the copy has been raised from 0.0.1 to the current
        // version.
        QCOMPARE(schema::versionGuardada(g.conexion), actual);
        QCOMPARE(g.empresa.Empresa_Nombre.toString(), abierto ? QStringLiteral("Del Backup") : QStringLiteral("En Uso"));
        if (!abierto) {
            // The refused backup leaves nothing of itself beside the live database.
            QCOMPARE(restaurados.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
            QCOMPARE(w.result(), int(QDialog::Rejected));
            QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error de Versiones"));
            QVERIFY(dialogs.lastText().contains(version));
            // With nothing opened there is no copy to leave, so the rest applies only to the
            // accepted row.
            return;
        }
        schema::salirDelBackup(g);
        // Leaving the backup must also read the company again; otherwise the live database would
        // be used under the name taken from the copy.
        QCOMPARE(g.empresa.Empresa_Nombre.toString(), QStringLiteral("En Uso"));
    }

    void closingMakesTheBackupThatIsDue()
    {
        test::ScriptedDialogs dialogs;
        core::Globales& g = core::globales();
        // A next date of today already counts as due. With dias_backup at 3, the backup made on
        // closing has to move that date to today plus three days.
        g.conexion.execute(QStringLiteral("UPDATE mi_empresa SET backup = -1, dias_backup = 3, proximo_bk = ?"),
                           {QDate::currentDate()});
        const QString carpeta = datos_.filePath(QStringLiteral("automaticos"));
        schema::guardarCarpetaBackups(datos_.path(), carpeta);
        {
            shell::MdiPrincipal principal;
            principal.show();
            const test::VistaEspera vista;
            QVERIFY(principal.close());
            QVERIFY(principal.Cerrando);
            // value(0) gives an empty text when no message was recorded, so a missing wait fails
            // the comparison instead of reading past the end of the list.
            QCOMPARE(vista.mensajes.value(0), QStringLiteral("Realizando Backup... Por Favor Espere"));
            QVERIFY(!util::frmBack::cargada());
        }
        QCOMPARE(QDir(carpeta).entryList({QStringLiteral("*.cab")}).size(), 1);
        QCOMPARE(db::comoFecha(g.conexion.scalar(QStringLiteral("SELECT proximo_bk FROM mi_empresa"))),
                 QDate::currentDate().addDays(3));
        {
            // A second main window on the same day finds the date three days ahead: no wait is
            // shown and the folder still holds one .cab.
            shell::MdiPrincipal principal;  // not due again today
            principal.show();
            const test::VistaEspera vista;
            principal.close();
            QVERIFY(vista.mensajes.isEmpty());
        }
        QCOMPARE(QDir(carpeta).entryList({QStringLiteral("*.cab")}).size(), 1);
        QVERIFY(dialogs.shown.isEmpty());
    }

    void closingInsideAnOpenedBackupDeletesOnlyTheCopy()
    {
        test::ScriptedDialogs dialogs;
        core::Globales& g = core::globales();
        const QString cab = schema::Realizar_Backup(g.conexion, datos_.filePath(QStringLiteral("copias3")), false, 7);
        // The backup is opened without the window, which leaves the shared connection on the
        // extracted copy when the main window closes.
        const QString copia = schema::abrirBackup(g, cab);
        QVERIFY(QFile::exists(copia));
        {
            shell::MdiPrincipal principal;
            principal.show();
            principal.close();
        }
        // Three files are involved and only the extracted copy may go: the live database and the
        // .cab it was taken from must both survive.
        QVERIFY(!QFile::exists(copia));
        QVERIFY(QFile::exists(g.Ruta_BD));
        QVERIFY(QFile::exists(cab));
        QCOMPARE(g.conexion.State(), 0);
        QVERIFY(g.Ruta_Backup.isEmpty());
    }

private:
    // The window in its backup mode, mailing to that address through the sink and saving
    // to that folder of the program's folder (one a test of its own: two backups in one
    // second bear one name).
    void abrirParaMandarBackup(schema::frmMantenimiento& w, const test::SmtpSink& sink, const QString& destinatario,
                               const QString& carpeta) const
    {
        // The settings are stored before the window loads because ChEnviar is expected to be
        // enabled right after Form_Load. The port is the one the sink reports, and the connection
        // is plain, without TLS.
        schema::AjustesCorreo correo;
        correo.servidor.host = QStringLiteral("127.0.0.1");
        correo.servidor.port = sink.port();
        correo.servidor.tls = false;
        correo.remitente = QStringLiteral("campo@example.com");
        correo.destinatario = destinatario;
        schema::guardarAjustesCorreo(datos_.path(), correo);
        w.Modo = 0;
        w.show();
        w.Form_Load();
        QVERIFY(w.CmdBackup->isVisible());
        QVERIFY(w.ChEnviar->isEnabled());
        w.ChEnviar->setChecked(true);
        w.TxtCarpeta->setText(datos_.filePath(carpeta));
    }

    // One folder for the whole class, removed with everything in it when the test object is
    // destroyed.
    QTemporaryDir datos_;
};

// Widgets need a QApplication, which this macro creates; the guiless variant would provide only a
// QCoreApplication.
QTEST_MAIN(TestFrmMantenimiento)
#include "tst_frmmantenimiento.moc"
