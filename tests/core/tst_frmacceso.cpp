/*
 * Drives the login window frmAcceso and the settings window FrmConexion against throwaway
 * installations, on a local SQLite file or on a database of the MariaDB test server. An
 * Instalacion writes the settings file and resets the shared core::globales(); the test then calls
 * Form_Load itself, fills the widgets and clicks the buttons. What came of it is read from the
 * dialog's result, the texts caught by ScriptedDialogs, the globals and the database. The open
 * connection lives in the globals and not in a window, so it outlives the window that opened it. A
 * test that plays a second start therefore mostly closes it first.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/ConfiguracionConexion.h"
#include "core/FrmConexion.h"
#include "core/Globales.h"
#include "core/frmAcceso.h"
#include "schema/Backup.h"
#include "schema/PasosTablas.h"
#include "platform/files/TextFile.h"
#include "support/InformeEstandar.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

namespace {

// A program folder whose settings point at the engine: the default local file, or
// a new database on the test server.
struct Instalacion {
    // Members are initialised before the body runs, so the server's database is there when its
    // settings are copied below. For SQLite the pointer stays null and the configuration keeps its
    // defaults.
    explicit Instalacion(Engine engine)
        : server(engine == Engine::MariaDb ? std::make_unique<test::TestDatabase>(engine) : nullptr)
    {
        core::Globales& g = core::globales();
        // The globals outlive each test: an open connection, a pending change of user or a login
        // left by the one before would otherwise leak into this installation.
        g.conexion.close();
        g.carpeta = dir.path();
        g.Cambio_Usuario = 0;
        g.login = {};
        core::ConfiguracionConexion c;
        if (server) {
            const db::ConnectionSettings s = server->settings();
            c.Tipo_Conexion = QStringLiteral("MySQL");
            c.Servidor_BD = s.host;
            c.Puerto_BD = s.port;
            c.Base_BD = s.database;
            c.Usuario_BD = s.user;
            c.Pass_BD = s.password;
        }
        // The settings go through the file and back, so the windows work with what leer makes of
        // it and not with the values set above.
        c.grabar(dir.path());
        g.configuracion = core::ConfiguracionConexion::leer(dir.path());
        // first() needs a list that is not empty, so leerEmpresas must give an entry even for a
        // folder where only the connection settings were saved.
        g.Ruta_BD = core::leerEmpresas(dir.path()).first().base;
    }
    // This body runs before the members are destroyed, so the connection is closed while the
    // server's database and the folder still exist. An open file could keep the folder from being
    // removed on some platforms.
    ~Instalacion() { core::globales().conexion.close(); }

    // Declared before server and so destroyed after it; the folder and all that the test put in it
    // go last.
    QTemporaryDir dir;
    std::unique_ptr<test::TestDatabase> server;
};

// The login window's first opening, which makes the installation's database.
bool abrirPorPrimeraVez()
{
    // The window is gone on return but its connection stays open in the globals. Callers run SQL
    // on it to prepare a case, or close it before the next window loads.
    core::frmAcceso w;
    w.Form_Load();
    return w.conectada();
}

// Fills in the whole form, so it also replaces what an earlier refused try left in the boxes. It
// checks nothing itself, because one test needs this very click to fail; the caller looks at the
// result.
void crearAdministrador(core::frmAcceso& w)
{
    w.TxtNuevoNick->setText(QStringLiteral("admin"));
    w.TxtNuevaClave->setText(QStringLiteral("clave1"));
    w.TxtRepetirClave->setText(QStringLiteral("clave1"));
    w.TxtApellido->setText(QStringLiteral("Gómez"));
    w.TxtNombre->setText(QStringLiteral("Luis"));
    QTest::mouseClick(w.CmdCrear, Qt::LeftButton);
}

// A file that cannot be opened gives the same empty array as an empty file, so comparing two
// readings tells something only when the file was there for the first.
QByteArray contenido(const QString& ruta)
{
    QFile file(ruta);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A local database of another program: a table of its own, in SQLite's default journal.
void crearBaseAjena(const QString& ruta)
{
    {
        QSqlDatabase ajena = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ajena"));
        ajena.setDatabaseName(ruta);
        // By default a failed QVERIFY returns from the function it stands in, here the helper: the
        // test is marked as failed, but its own body goes on.
        QVERIFY(ajena.open());
        QSqlQuery q(ajena);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE clientes (id INTEGER PRIMARY KEY, nombre TEXT)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO clientes (nombre) VALUES ('Pérez')")));
        ajena.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery of a connection alive when it is removed, which is why
    // both live in the inner block. Removing it frees the name for the next call.
    QSqlDatabase::removeDatabase(QStringLiteral("ajena"));
}

// Read-only as the database engine sees it. Root writes whatever the permissions say,
// so there the file's header asks SQLite to only read it (a write version it does not know).
void hacerSoloLectura(const QString& ruta)
{
    QVERIFY(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // A file still writable after the change of permissions means that the tests run as root. In
    // the ordinary case the work is done here.
    if (!QFileInfo(ruta).isWritable())
        return;
    QFile file(ruta);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Byte 18 of the header is the write version, of which SQLite knows 1 and 2, so a 3 makes the
    // file read-only. The read version in the byte after it stays as it was; changing that too
    // would stop the file from being read.
    QVERIFY(file.seek(18));
    QVERIFY(file.putChar(3));
}

} // namespace

// QtTest runs the private slots in order, and a slot ending in _data supplies the rows for its
// namesake, mostly one for each engine under test. Each test makes its own dialogs and
// installation, so none depends on another. The dialogs are declared first and so outlive the
// windows that report to them.
class TestFrmAcceso : public QObject {
    Q_OBJECT
private slots:
    void firstStartMakesTheDatabaseAndItsAdministrator_data() { test::addEngineRows(); }
    // Plays two starts on one database: the first must ask for an administrator and make it, the
    // second must find it and check its password.
    void firstStartMakesTheDatabaseAndItsAdministrator()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        Instalacion inst(engine);
        {
            core::frmAcceso w;
            w.show();
            w.Form_Load();
            QVERIFY(w.conectada());
            // Only the local engine leaves a file in the program folder to look for.
            if (engine == Engine::Sqlite)
                QVERIFY(QFile::exists(core::rutaBaseLocalPredeterminada(inst.dir.path())));
            QVERIFY(w.pidePrimerAdministrador());

            w.TxtNuevoNick->setText(QStringLiteral("admin"));
            w.TxtNuevaClave->setText(QStringLiteral("clave1"));
            w.TxtRepetirClave->setText(QStringLiteral("otra"));
            QTest::mouseClick(w.CmdCrear, Qt::LeftButton);
            QCOMPARE(dialogs.lastText(), QStringLiteral("Las claves ingresadas no coinciden."));
            // A new QDialog's result is already 0, the value of Rejected. This shows that the
            // window did not accept, not that it was closed.
            QCOMPARE(w.result(), int(QDialog::Rejected));

            // The same window is used again, so a refused try must leave the form ready for a
            // corrected one.
            crearAdministrador(w);
            QCOMPARE(w.result(), int(QDialog::Accepted));
            const core::EstadoLogin& login = core::globales().login;
            QCOMPARE(login.Nick_Usuario, QStringLiteral("admin"));
            QCOMPARE(login.Tipo_Usuario, 1);
            // Surname and first name are typed in two boxes and come back as one text, surname
            // first: "Gómez" and "Luis" give "Gómez, Luis".
            QCOMPARE(login.Nombre_Usuario, QStringLiteral("Gómez, Luis"));
            QVERIFY(login.Id_Usuario > 0);
        }

        // The next start lists the administrator and checks the password.
        core::globales().conexion.close();
        // Emptied so that the nick checked at the end can only come from the second login.
        core::globales().login = {};
        core::frmAcceso w;
        w.show();
        w.Form_Load();
        QVERIFY(!w.pidePrimerAdministrador());
        // The one user is already chosen after loading, so the test types just the password.
        QCOMPARE(w.CmbUsuario->currentText(), QStringLiteral("admin"));
        w.TxtClave->setText(QStringLiteral("mala"));
        QTest::mouseClick(w.CmdAceptar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("El usuario o la clave no son correctos."));
        QCOMPARE(w.result(), int(QDialog::Rejected));
        // A refused password is wiped from its box while the window stays open for another try,
        // which the next lines make.
        QVERIFY(w.TxtClave->text().isEmpty());
        w.TxtClave->setText(QStringLiteral("clave1"));
        w.ChActualizar->setChecked(true);
        QTest::mouseClick(w.CmdAceptar, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(core::globales().login.Nick_Usuario, QStringLiteral("admin"));
        // The tick set before the accepted click must reach the shared settings.
        QVERIFY(core::globales().Buscar_Actualizaciones);
    }

    // What the program refuses of what was typed stays its warning; a failure of the
    // database is told through the window's reporter, with its line in the event log.
    void aFailedFirstAdministratorIsToldAndLogged_data() { test::addEngineRows(); }
    void aFailedFirstAdministratorIsToldAndLogged()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        Instalacion inst(engine);
        core::frmAcceso w;
        w.show();
        w.Form_Load();
        QVERIFY(w.pidePrimerAdministrador());
        const test::LineasDeSucesos sucesos;
        QTest::mouseClick(w.CmdCrear, Qt::LeftButton);  // nothing typed
        // The list has counted since the start of the test, so a size of 1 also means that loading
        // the window showed nothing.
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].icon, MsgIcon::Warning);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Debe ingresar el nick y la clave del administrador."));
        // A refusal of the typed data leaves no line in the event log, unlike the database failure
        // below.
        QVERIFY(sucesos.lineas.isEmpty());

        // The warning is dropped so that the report of the second click is judged alone.
        dialogs.shown.clear();
        // The window has already loaded, so only the click on CmdCrear meets the missing table.
        // The data typed next is complete, which leaves the database as the one cause of the
        // failure.
        core::conexion().execute(QStringLiteral("DROP TABLE Tipo_de_Usuario"));
        crearAdministrador(w);
        // The answer is a text saying what the report lacks, empty when the dialog and the log
        // line are both right, so QVERIFY2 can print it. The last two arguments are the window and
        // the handler that the report must name.
        const QString falta = test::faltaEnInforme(dialogs, sucesos, QStringLiteral("frmAcceso"), QStringLiteral("CmdCrear_Click"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Acceso"));
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    void newerDatabaseIsRefused_data() { test::addEngineRows(); }
    // The database is first made by the program itself and only its version stamp is raised, so
    // nothing else can be the reason for the refusal.
    void newerDatabaseIsRefused()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        Instalacion inst(engine);
        {
            core::frmAcceso w;
            w.show();
            w.Form_Load();
            QVERIFY(w.conectada());
        }
        // The first window is gone, but the connection it left open serves for this change. There
        // is no WHERE, so no row keeps the old stamp.
        core::conexion().execute(QStringLiteral("UPDATE Version SET version = '99.1.0'"));
        core::frmAcceso w;
        w.show();
        w.Form_Load();
        QVERIFY(!w.conectada());
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error de Versiones"));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("99.1.0")));
        QVERIFY(!w.CmdAceptar->isEnabled());
        // The refusal must also close the connection. State gives 0 here and 1 after an accepted
        // opening, as the next test checks.
        QCOMPARE(core::conexion().State(), 0);
    }

    // A farm moving over from the older program: its stamp is that program's own
    // numbering, and the database opens, for the main window to upgrade.
    void anOldInstallationsDatabaseIsNotRefused_data() { test::addEngineRows(); }
    void anOldInstallationsDatabaseIsNotRefused()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        Instalacion inst(engine);
        QVERIFY(abrirPorPrimeraVez());
        db::Conexion& c = core::conexion();
        // The table is made again with the version column alone and a single row, so whatever else
        // the program's own table holds is gone and the window must cope with the bare stamp.
        c.execute(QStringLiteral("DROP TABLE Version"));
        c.execute(QStringLiteral("CREATE TABLE Version (version VARCHAR(20))"));
        c.execute(QStringLiteral("INSERT INTO Version (version) VALUES ('5.2.11')"));
        // Closed so that the window below has to connect and read the stamp afresh.
        c.close();
        core::frmAcceso w;
        w.show();
        w.Form_Load();
        QVERIFY(w.conectada());
        // Not even a question or a warning is allowed, and the first opening above is covered too.
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(core::conexion().State(), 1);
    }

    // The older program's users log in on its database before the main window upgrades
    // it: an operator's password kept in clear stays so until the upgrade gives it its
    // place beside the hash.
    void theOlderProgramsUsersLogInOnItsDatabase_data() { test::addEngineRows(); }
    // Here no window makes the database. The test builds the base tables over a connection of its
    // own, and the login window is the first to meet them.
    void theOlderProgramsUsersLogInOnItsDatabase()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        Instalacion inst(engine);
        core::Globales& g = core::globales();
        {
            // ajustes takes both the file path and the database name, so the same line serves
            // either engine. For SQLite the file is not there yet, hence createIfMissing.
            db::ConnectionSettings s = g.configuracion.ajustes(g.Ruta_BD, g.configuracion.Base_BD);
            s.createIfMissing = true;
            // Lives only in this block, so it is gone before the login window opens the same
            // database.
            db::Conexion antigua;
            antigua.open(s);
            schema::crearTablasBase(antigua);
            antigua.execute(QStringLiteral("INSERT INTO mi_empresa (nombre) VALUES ('Campo Viejo')"));
            antigua.execute(QStringLiteral("INSERT INTO Version (version) VALUES ('5.2.11')"));
            antigua.execute(QStringLiteral("INSERT INTO usuario (id_tipo_usuario, apellido, nombre, clave, nick, operario) "
                                           "VALUES (2, 'Ruiz', 'Eva', 'vieja', 'eva', -1)"));
        }
        core::frmAcceso w;
        w.show();
        w.Form_Load();
        QVERIFY(w.conectada());
        // The name comes from the mi_empresa row inserted above, so the window really reads this
        // database.
        QCOMPARE(w.LblEmpresa->text(), QStringLiteral("Campo Viejo"));
        QCOMPARE(w.CmbUsuario->currentText(), QStringLiteral("eva"));
        w.TxtClave->setText(QStringLiteral("vieja"));
        QTest::mouseClick(w.CmdAceptar, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(dialogs.shown.isEmpty());
        // A login that rewrote the password, for instance as a hash, would fail here: the column
        // must still hold the text inserted above.
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT clave FROM usuario WHERE nick = 'eva'")).toString(),
                 QStringLiteral("vieja"));
    }

    // What a backup or a purge killed part-way left in the backups folder goes at the
    // next start; the finished backups and archives stay.
    void theNextStartClearsWhatKilledWorkLeft_data() { test::addEngineRows(); }
    // The folder gets two finished files and three ending in .part, and one start of the program
    // must leave just the two.
    void theNextStartClearsWhatKilledWorkLeft()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        Instalacion inst(engine);
        QVERIFY(abrirPorPrimeraVez());
        core::conexion().close();
        const QDir carpeta(schema::carpetaBackups(inst.dir.path()));
        QVERIFY(QDir().mkpath(carpeta.path()));
        // Listed in name order, capital D before small f, because the last check compares the list
        // with a sorted directory listing.
        const QStringList terminados{QStringLiteral("Depuracion_20250630_20250701_080000.ZL"),
                                     QStringLiteral("forrax_20260101_101010.cab")};
        // Opening for writing makes an empty file, closed at once when the temporary QFile goes.
        // As they are all empty, nothing but the name tells finished from unfinished. The .part
        // names cover an archive, a backup and the copia form of a backup.
        for (const QString& nombre : terminados + QStringList {QStringLiteral("Depuracion_20250630_20250702_080000.ZL.part"),
                                                               QStringLiteral("forrax_20260102_101010.cab.part"),
                                                               QStringLiteral("forrax_20260102_101010.cab.copia.part")})
            QVERIFY(QFile(carpeta.filePath(nombre)).open(QIODevice::WriteOnly));

        core::frmAcceso w;
        w.show();
        w.Form_Load();
        QVERIFY(w.conectada());
        // Hidden files are listed as well, so a leftover that is merely hidden still makes the
        // test fail.
        QCOMPARE(carpeta.entryList(QDir::Files | QDir::Hidden, QDir::Name), terminados);
    }

    void userWithoutPasswordLogsInInsteadOfAFirstAdministrator_data() { test::addEngineRows(); }
    // A user with an empty password is still a user: the window must offer the login and not the
    // form for the first administrator.
    void userWithoutPasswordLogsInInsteadOfAFirstAdministrator()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        Instalacion inst(engine);
        QVERIFY(abrirPorPrimeraVez());
        db::Conexion& c = core::conexion();
        // The row with id 0 is the one that the list must leave out.
        c.execute(QStringLiteral("INSERT INTO usuario (id, id_tipo_usuario, apellido, nombre, clave, nick, operario) "
                                 "VALUES (0, 2, 'ANONIMO', 'ANONIMO', '', 'Anonimo', -1)"));
        c.execute(QStringLiteral("INSERT INTO usuario (id_tipo_usuario, apellido, nombre, clave, nick, operario) "
                                 "VALUES (2, 'Ruiz', 'Eva', '', 'eva', -1)"));
        c.close();
        core::frmAcceso w;
        w.show();
        w.Form_Load();
        QVERIFY(!w.pidePrimerAdministrador());
        // Two users were inserted and one is listed: eva, not Anonimo.
        QCOMPARE(w.CmbUsuario->count(), 1);
        QCOMPARE(w.CmbUsuario->currentText(), QStringLiteral("eva"));
        // The password box is left empty, which matches the empty clave stored for eva.
        QTest::mouseClick(w.CmdAceptar, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(core::globales().login.Nick_Usuario, QStringLiteral("eva"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The default database is made without asking, as the tests above show; a path set to another
    // place needs the user's consent.
    void missingFileElsewhereIsCreatedOnlyWhenTheUserAgrees()
    {
        test::ScriptedDialogs dialogs;
        Instalacion inst(Engine::Sqlite);
        // The folder otra does not exist either. SQLite makes files but no folders, so after a Yes
        // the program has to make it too.
        core::globales().Ruta_BD = inst.dir.filePath(QStringLiteral("otra/empresa.db"));
        core::frmAcceso w;
        w.show();
        // The answer is queued beforehand because the question comes up inside Form_Load, which
        // does not return until it is answered.
        dialogs.queue(MsgResult::No);
        w.Form_Load();
        QVERIFY(!w.conectada());
        QVERIFY(dialogs.lastText().contains(QStringLiteral("empresa.db")));
        QVERIFY(!QFile::exists(core::globales().Ruta_BD));

        // A second Form_Load on the same window asks again, so a No is not remembered.
        dialogs.queue(MsgResult::Yes);
        w.Form_Load();
        QVERIFY(w.conectada());
        QVERIFY(QFile::exists(core::globales().Ruta_BD));
    }

    void unusableDatabasesGetAClearMessage_data() { test::addEngineRows(); }
    // Gives each engine a failure of its own: a file with no database in it, or a password that
    // the server refuses.
    void unusableDatabasesGetAClearMessage()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        Instalacion inst(engine);
        core::Globales& g = core::globales();
        if (engine == Engine::Sqlite) {
            // The text matters: SQLite takes an empty file for a new database, and a missing file
            // would be created. 5000 characters are also more than its 100-byte header.
            files::escribirTexto(g.Ruta_BD, QString(5000, QLatin1Char('x'))); // not a database
        } else {
            // Changed in the globals only; the window connects with those and the saved file keeps
            // the right password.
            g.configuracion.Pass_BD = QStringLiteral("clave-equivocada");
        }
        core::frmAcceso w;
        w.show();
        w.Form_Load();
        QVERIFY(!w.conectada());
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error al conectar"));
        QVERIFY(dialogs.lastText().startsWith(QStringLiteral("No se pudo abrir")));
        // The message may tell why the connection failed but must not show the password that was
        // tried.
        QVERIFY(!dialogs.lastText().contains(QStringLiteral("clave-equivocada")));
        // The window must be usable after the failure, so that the user can correct the settings
        // or try again.
        QVERIFY(w.isEnabled());

        if (engine == Engine::MariaDb) {
            // A second kind of failure on the same window: this time no server answers at all. The
            // numeric address avoids a name lookup.
            g.configuracion.Servidor_BD = QStringLiteral("127.0.0.1");
            g.configuracion.Puerto_BD = 1; // nothing answers there
            w.Form_Load();
            QVERIFY(!w.conectada());
            QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error al conectar"));
        }
    }

    // The database is made in the ordinary way and closed before it is turned read-only, so the
    // file is a good one and only writing to it is barred.
    void aReadOnlyDatabaseIsSaidAtLogin()
    {
        test::ScriptedDialogs dialogs;
        Instalacion inst(Engine::Sqlite);
        core::Globales& g = core::globales();
        QVERIFY(abrirPorPrimeraVez());
        g.conexion.close();
        hacerSoloLectura(g.Ruta_BD);
        core::frmAcceso w;
        w.show();
        w.Form_Load();
        QVERIFY(!w.conectada());
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error al conectar"));
        QVERIFY2(dialogs.lastText().contains(QStringLiteral("es de solo lectura")), qPrintable(dialogs.lastText()));
        // The message must name the file, which tells the user what to set right.
        QVERIFY(dialogs.lastText().contains(g.Ruta_BD));
        QVERIFY(!w.CmdAceptar->isEnabled());
        QCOMPARE(g.conexion.State(), 0);
    }

    // Whatever it is, a database the program did not make stays exactly as it was found.
    void aDatabaseOfAnotherProgramIsRefusedUntouched_data()
    {
        // esBase says whether the file is a real database and texto is the part of the message to
        // expect. The comparison is case-sensitive, so the first row's text, with its capital N,
        // cannot pass for the second row's "no es una base de datos".
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("esBase");
        QTest::addColumn<QString>("texto");
        QTest::newRow("another program's file") << Engine::Sqlite << true << "No es una base de datos de Forrax Pleniter";
        QTest::newRow("a file that is no database") << Engine::Sqlite << false << "no es una base de datos";
        // Without a test server this row is left out and the two local ones still run.
        if (test::enginesUnderTest().contains(Engine::MariaDb))
            QTest::newRow("another program's server database") << Engine::MariaDb << true
                                                               << "No es una base de datos de Forrax Pleniter";
    }
    void aDatabaseOfAnotherProgramIsRefusedUntouched()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, esBase);
        QFETCH(QString, texto);
        test::ScriptedDialogs dialogs;
        Instalacion inst(engine);
        core::Globales& g = core::globales();
        // The foreign content is made without the program: over the server's own connection, with
        // plain Qt SQL or as raw text.
        if (engine == Engine::MariaDb)
            inst.server->conexion().execute(QStringLiteral("CREATE TABLE clientes (id INT PRIMARY KEY, nombre VARCHAR(40))"));
        else if (esBase)
            crearBaseAjena(g.Ruta_BD);
        else
            files::escribirTexto(g.Ruta_BD, QString(5000, QLatin1Char('x')));
        // Taken just before the window loads, so any byte that the refusal changes shows up in the
        // comparison below. The server case compares its list of tables instead.
        const QByteArray antes = contenido(g.Ruta_BD);

        core::frmAcceso w;
        w.show();
        w.Form_Load();
        QVERIFY(!w.conectada());
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error al conectar"));
        QVERIFY2(dialogs.lastText().contains(texto), qPrintable(dialogs.lastText()));
        QCOMPARE(g.conexion.State(), 0);
        if (engine == Engine::MariaDb) {
            // The one foreign table and nothing more: the program must not have added any of its
            // own before refusing.
            QCOMPARE(inst.server->conexion().database().tables(), QStringList{QStringLiteral("clientes")});
        } else {
            QCOMPARE(contenido(g.Ruta_BD), antes);
            // Switching the file to WAL mode would change its header and put these two files
            // beside it, so neither may appear.
            QVERIFY(!QFile::exists(g.Ruta_BD + QStringLiteral("-wal")));
            QVERIFY(!QFile::exists(g.Ruta_BD + QStringLiteral("-shm")));
        }
    }

    void changingTheUserKeepsTheConnection()
    {
        test::ScriptedDialogs dialogs;
        Instalacion inst(Engine::Sqlite);
        {
            // This first window only makes the administrator and opens the connection that the
            // second one must reuse.
            core::frmAcceso w;
            w.show();
            w.Form_Load();
            crearAdministrador(w);
        }
        core::Globales& g = core::globales();
        // This flag tells the next window that only the user changes and the connection is to be
        // kept.
        g.Cambio_Usuario = 1;
        g.Ruta_BD = QStringLiteral("/no/existe.db"); // would fail if it reconnected
        core::frmAcceso w;
        w.show();
        w.Form_Load();
        QVERIFY(dialogs.shown.isEmpty());
        // The connection settings are not offered while the user is being changed.
        QVERIFY(w.CmdConexion->isHidden());
        QCOMPARE(w.CmbUsuario->count(), 1);
        w.TxtClave->setText(QStringLiteral("clave1"));
        QTest::mouseClick(w.CmdAceptar, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // An accepted login puts the flag back to 0, so the next login window is an ordinary start
        // again.
        QCOMPARE(g.Cambio_Usuario, 0);
        QCOMPARE(g.conexion.State(), 1);
    }

    void connectionSettingsAreTestedAndSaved()
    {
        test::ScriptedDialogs dialogs;
        Instalacion inst(Engine::Sqlite);
        // The reports account, which the window does not show, is kept through its save.
        core::Globales& g = core::globales();
        g.configuracion.Usuario_Reportes = QStringLiteral("lector");
        g.configuracion.Pass_Reportes = QStringLiteral("l3ctura");
        // Saved before the settings window is made, so that the account is in the file that its
        // save will rewrite.
        g.configuracion.grabar(inst.dir.path());
        core::FrmConexion w;
        w.show();
        // No such file exists, so the connection test must report a failure.
        w.TxtRuta->setText(inst.dir.filePath(QStringLiteral("falta.db")));
        QTest::mouseClick(w.CmdProbar, Qt::LeftButton);
        QVERIFY(dialogs.lastText().startsWith(QStringLiteral("No se pudo conectar.")));

        {
            core::frmAcceso login;
            // Loaded without being shown; Form_Load alone makes the database that the next
            // connection test needs.
            login.Form_Load(); // makes the default database
        }
        w.TxtRuta->setText(core::rutaBaseLocalPredeterminada(inst.dir.path()));
        QTest::mouseClick(w.CmdProbar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("La conexión se realizó correctamente."));

        const QString nueva = inst.dir.filePath(QStringLiteral("campo.db"));
        // The path is set although the server engine is chosen next: it is kept in the list of
        // companies, apart from the connection settings.
        w.TxtRuta->setText(nueva);
        // Index 1 is the server engine, saved as "MySQL".
        w.CmbMotor->setCurrentIndex(1);
        w.TxtServidor->setText(QStringLiteral("db.campo"));
        w.TxtClave->setText(QStringLiteral("s3creta"));
        QTest::mouseClick(w.CmdGrabar, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // Read from the disk again, so the checks see what was really written and not what the
        // window holds.
        const core::ConfiguracionConexion saved = core::ConfiguracionConexion::leer(inst.dir.path());
        QCOMPARE(saved.Tipo_Conexion, QStringLiteral("MySQL"));
        QCOMPARE(saved.Servidor_BD, QStringLiteral("db.campo"));
        QCOMPARE(saved.Pass_BD, QStringLiteral("s3creta"));
        const db::ConnectionSettings ajustes = saved.ajustes(nueva, saved.Base_BD);
        QCOMPARE(ajustes.reportsUser, QStringLiteral("lector"));
        QCOMPARE(ajustes.reportsPassword, QStringLiteral("l3ctura"));
        // In Qt's permission bits 0x0077 covers group and others. A file readable by everyone
        // would leave 0x0044 here; the passwords in it ask for nothing at all.
        QCOMPARE(QFile::permissions(inst.dir.filePath(QStringLiteral("seteos_conexion.ini"))) & 0x0077, QFileDevice::Permissions());
        QCOMPARE(core::leerEmpresas(inst.dir.path()).first().base, nueva);
    }
};

// Widgets need a QApplication, which QTEST_MAIN makes. The class with Q_OBJECT is defined in this
// source file, so its moc output has to be included below.
QTEST_MAIN(TestFrmAcceso)
#include "tst_frmacceso.moc"
