/*
 * Tests get their databases here, on SQLite as a file in a temporary folder and on MariaDB as a
 * randomly named database on the test server. Environment variables decide which engines run, and
 * the row helpers turn that list into data rows. A TestDatabase opens its own connection on first
 * use, while databases on the server are made and dropped through a second connection shared by
 * the whole program. The trigger helpers make chosen writes fail on either engine.
 */
#include "support/TestDatabase.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTest>

#include "support/SchemaTemplate.h"

namespace forrax::test {

namespace {

bool serverAvailable()
{
    return !qEnvironmentVariable("FORRAX_TEST_MYSQL_PORT").isEmpty();
}

std::unique_ptr<db::Conexion>& serverConnectionSlot()
{
    // Held in a function so that serverConnection() can fill it and the closing routine can empty
    // it.
    static std::unique_ptr<db::Conexion> connection;
    return connection;
}

void closeServerConnection()
{
    serverConnectionSlot().reset();
}

// One connection per test program to the server itself, for making and dropping
// databases; closed with the application, while Qt's drivers are still there.
db::Conexion& serverConnection()
{
    std::unique_ptr<db::Conexion>& connection = serverConnectionSlot();
    if (!connection) {
        connection = std::make_unique<db::Conexion>();
        connection->open(serverSettings());
        // The routine runs when the application object is destroyed; a plain static would be
        // destroyed only after main() ends, too late for the drivers.
        qAddPostRoutine(closeServerConnection);
    }
    return *connection;
}

}  // namespace

QList<db::Engine> enginesUnderTest()
{
    // A given server always adds MariaDB; only without one does the requirement matter, and then
    // it throws instead of quietly testing SQLite alone.
    if (serverAvailable())
        return {db::Engine::Sqlite, db::Engine::MariaDb};
    if (qEnvironmentVariableIntValue("FORRAX_REQUIRE_MARIADB"))
        throw std::runtime_error("FORRAX_REQUIRE_MARIADB is set but no MariaDB test server was given");
    return {db::Engine::Sqlite};
}

QString engineName(db::Engine engine)
{
    return engine == db::Engine::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("mariadb");
}

void addEngineRows()
{
    QTest::addColumn<db::Engine>("engine");
    for (db::Engine engine : enginesUnderTest())
        QTest::newRow(qPrintable(engineName(engine))) << engine;
}

void addEngineAndLocaleRows()
{
    QTest::addColumn<db::Engine>("engine");
    QTest::addColumn<QString>("locale");
    // With both engines this gives four rows: "sqlite es_AR", "mariadb es_AR", "sqlite C" and
    // "mariadb C".
    for (const char* locale : {"es_AR", "C"})
        for (const db::Engine engine : enginesUnderTest())
            QTest::addRow("%s %s", qPrintable(engineName(engine)), locale) << engine << QString::fromLatin1(locale);
}

db::ConnectionSettings serverSettings(const QString& database)
{
    db::ConnectionSettings s;
    s.engine = db::Engine::MariaDb;
    s.host = qEnvironmentVariable("FORRAX_TEST_MYSQL_HOST", QStringLiteral("127.0.0.1"));
    s.port = qEnvironmentVariableIntValue("FORRAX_TEST_MYSQL_PORT");
    s.user = qEnvironmentVariable("FORRAX_TEST_MYSQL_USER");
    s.password = qEnvironmentVariable("FORRAX_TEST_MYSQL_PASSWORD");
    s.database = database;
    return s;
}

QString createServerDatabase(const QString& prefix)
{
    // The number is written in hexadecimal: prefix "prueba" and 255 would give "prueba_ff". The
    // name goes unquoted into the SQL, so the prefix must be a plain identifier.
    const QString name = QStringLiteral("%1_%2").arg(prefix).arg(QRandomGenerator::global()->generate64(), 0, 16);
    serverConnection().execute(QStringLiteral("CREATE DATABASE %1").arg(name));
    return name;
}

void dropServerDatabase(const QString& name)
{
    // This runs from the destructor of TestDatabase, where an escaping exception would end the
    // test program.
    try {
        serverConnection().execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    } catch (...) {
        // A database left behind lives in the server's private folder, removed with it.
    }
}

TestDatabase::TestDatabase(db::Engine engine)
    : engine_(engine)
{
    // For SQLite nothing is made yet: the file appears when the connection is first opened, and it
    // goes with the temporary folder. For MariaDB the database is created right here.
    if (engine == db::Engine::Sqlite) {
        settings_.engine = engine;
        settings_.path = dir_.filePath(QStringLiteral("prueba.db"));
        settings_.createIfMissing = true;
        return;
    }
    settings_ = serverSettings(createServerDatabase(QStringLiteral("prueba")));
}

TestDatabase::~TestDatabase()
{
    // The test's connection is closed before its database is removed; the drop goes through the
    // shared server connection.
    conexion_.reset();
    if (engine_ == db::Engine::MariaDb)
        dropServerDatabase(settings_.database);
}

db::Conexion& TestDatabase::conexion()
{
    if (!conexion_) {
        conexion_ = std::make_unique<db::Conexion>();
        conexion_->open(settings_);
    }
    return *conexion_;
}

db::Conexion& TestDatabase::conEsquema()
{
    // The flag limits the copy to the first call, so later calls keep the rows the test has
    // written since.
    if (!conEsquema_) {
        if (engine_ == db::Engine::Sqlite) {
            // The same connection object, so that a reference taken earlier stays good;
            // the file is replaced while it is closed.
            db::Conexion& c = conexion();
            c.close();
            copySqliteTemplate(settings_.path);
            c.open(settings_);
        } else {
            copyMariaDbTemplate(conexion());
        }
        conEsquema_ = true;
    }
    return conexion();
}

void fallarAl(db::Conexion& conexion, const QString& sentencia, const QString& tabla)
{
    // "INSERT" and "rodeos" give the trigger falla_rodeos, BEFORE INSERT ON rodeos. The name holds
    // only the table, so a table takes one of these triggers at a time, from this function or from
    // fallarAlInsertarFila().
    conexion.execute(conexion.engine() == db::Engine::Sqlite
                         ? QStringLiteral("CREATE TRIGGER falla_%2 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'falla'); END")
                               .arg(sentencia, tabla)
                         : QStringLiteral("CREATE TRIGGER falla_%2 BEFORE %1 ON %2 FOR EACH ROW "
                                          "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'")
                               .arg(sentencia, tabla));
}

void fallarAlInsertar(db::Conexion& conexion, const QString& tabla)
{
    fallarAl(conexion, QStringLiteral("INSERT"), tabla);
}

void fallarAlInsertarFila(db::Conexion& conexion, const QString& tabla, const QString& columna, const QString& valor)
{
    // A trigger takes no bound values: the test's own text, written in.
    const QString fila = QStringLiteral("NEW.%1 = '%2'").arg(columna, valor);
    // For "descripcion" and "Maiz" the condition is NEW.descripcion = 'Maiz'; `valor` must hold no
    // single quote. SQLite takes the condition as a WHEN clause, while MariaDB has none and needs
    // an IF in the body.
    conexion.execute(conexion.engine() == db::Engine::Sqlite
                         ? QStringLiteral("CREATE TRIGGER falla_%1 BEFORE INSERT ON %1 WHEN %2 "
                                          "BEGIN SELECT RAISE(ABORT, 'falla'); END")
                               .arg(tabla, fila)
                         : QStringLiteral("CREATE TRIGGER falla_%1 BEFORE INSERT ON %1 FOR EACH ROW IF %2 "
                                          "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF")
                               .arg(tabla, fila));
}

}  // namespace forrax::test
