#pragma once

#include <memory>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QTemporaryDir>

#include "platform/db/Conexion.h"
#include "platform/db/ConnectionSettings.h"

Q_DECLARE_METATYPE(forrax::db::Engine)

namespace forrax::test {

// The engines the database tests run on: the local file always, and the MariaDB
// server that scripts/test starts (FORRAX_TEST_MYSQL_*). Under scripts/test a
// missing server is a failure (FORRAX_REQUIRE_MARIADB), never a silent skip.
QList<db::Engine> enginesUnderTest();
// Adds the column "engine" and one row per engine to a data-driven test.
void addEngineRows();
// Adds the columns "engine" and "locale" and one row per engine and program locale, the
// Argentine one and "C", for figures that are typed or shown.
void addEngineAndLocaleRows();
QString engineName(db::Engine engine);
// The server's account, for tests that build settings by hand.
db::ConnectionSettings serverSettings(const QString& database = {});
// A new empty database on the server, named after `prefix` and a random number.
QString createServerDatabase(const QString& prefix);
void dropServerDatabase(const QString& name);

// Makes every `sentencia` ("INSERT", "UPDATE" or "DELETE") on `tabla` fail with a database
// error, as a failure met in the middle of a save, until the trigger `falla_<tabla>` is
// dropped.
void fallarAl(db::Conexion& conexion, const QString& sentencia, const QString& tabla);
void fallarAlInsertar(db::Conexion& conexion, const QString& tabla);
// Makes adding to `tabla` fail only for a row whose `columna` holds the text `valor`: a save
// of several rows fails when it reaches that one, after the rows before it.
void fallarAlInsertarFila(db::Conexion& conexion, const QString& tabla, const QString& columna, const QString& valor);

// A new empty database on the engine, removed when the object goes.
class TestDatabase {
public:
    explicit TestDatabase(db::Engine engine);
    ~TestDatabase();

    const db::ConnectionSettings& settings() const { return settings_; }
    // A connection to it, opened on first use.
    db::Conexion& conexion();
    // The same, on a database that has the program's schema and first rows, copied on
    // first use from the template of the test program (see SchemaTemplate.h). Tests of
    // the making of a database run schema::crearBase on conexion() instead.
    db::Conexion& conEsquema();

private:
    db::Engine engine_;
    QTemporaryDir dir_;
    db::ConnectionSettings settings_;
    std::unique_ptr<db::Conexion> conexion_;
    bool conEsquema_ = false;
};

}  // namespace forrax::test
