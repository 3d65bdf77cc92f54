#include "support/TestDatabase.h"

#include <stdexcept>

#include <QRandomGenerator>
#include <QTest>

#include "schema/CrearBase.h"

namespace forrax::test {

namespace {

bool serverAvailable()
{
    return !qEnvironmentVariable("FORRAX_TEST_MYSQL_PORT").isEmpty();
}

}  // namespace

QList<db::Engine> enginesUnderTest()
{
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

TestDatabase::TestDatabase(db::Engine engine)
    : engine_(engine)
{
    if (engine == db::Engine::Sqlite) {
        settings_.engine = engine;
        settings_.path = dir_.filePath(QStringLiteral("prueba.db"));
        settings_.createIfMissing = true;
        return;
    }
    const QString name = QStringLiteral("prueba_%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
    settings_ = serverSettings(name);
    db::Conexion admin;
    admin.open(serverSettings());
    admin.execute(QStringLiteral("CREATE DATABASE %1").arg(name));
}

TestDatabase::~TestDatabase()
{
    conexion_.reset();
    if (engine_ != db::Engine::MariaDb)
        return;
    try {
        db::Conexion admin;
        admin.open(serverSettings());
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(settings_.database));
    } catch (...) {
        // A database left behind lives in the server's private folder, removed with it.
    }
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
    if (!conEsquema_) {
        schema::crearBase(conexion());
        conEsquema_ = true;
    }
    return *conexion_;
}

}  // namespace forrax::test
