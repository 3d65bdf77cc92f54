/*
 * Builds the program's schema once per engine, on first use, and copies it into test databases.
 * The SQLite template is a file that gets copied; the MariaDB one is a database on the test server
 * plus the statements that recreate its tables. Function-local statics hold both, so later calls
 * reuse them and an engine no test asks for costs nothing.
 */
#include "support/SchemaTemplate.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "schema/CrearBase.h"
#include "support/TestDatabase.h"

namespace forrax::test {

namespace {

// A self-contained file (no write-ahead log beside it) made by the program's routine.
QString sqliteTemplate()
{
    // Declared before path so that the folder exists when the lambda runs; it is deleted at
    // program exit.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString made = dir.filePath(QStringLiteral("creada.db"));
        const QString copy = dir.filePath(QStringLiteral("plantilla.db"));
        db::ConnectionSettings settings;
        settings.path = made;
        settings.createIfMissing = true;
        db::Conexion c;
        c.open(settings);
        schema::crearBase(c);
        // Writes the whole content as one new file, including what is still in the write-ahead log
        // of the original.
        c.execute(QStringLiteral("VACUUM INTO ?"), {copy});
        return copy;
    }();
    return path;
}

struct MariaDbTemplate {
    QString database;
    QStringList tablesDdl;  // each table's CREATE TABLE, as the server shows it
    QStringList tablesWithRows;
};

// Declared ahead because mariaDbTemplate() registers it, while its body calls mariaDbTemplate() in
// turn.
void dropMariaDbTemplate();

const MariaDbTemplate& mariaDbTemplate()
{
    static const MariaDbTemplate made = [] {
        MariaDbTemplate t;
        t.database = createServerDatabase(QStringLiteral("plantilla"));
        // Qt runs the routine when the application object is destroyed, which drops the database
        // at the end of the test program.
        qAddPostRoutine(dropMariaDbTemplate);
        db::Conexion c;
        c.open(serverSettings(t.database));
        schema::crearBase(c);
        const db::Recordset tables = c.query(QStringLiteral("SHOW TABLES"));
        for (int i = 0; i < tables.RecordCount(); ++i) {
            const QString table = tables.at(i, 0).toString();
            const db::Recordset ddl = c.query(QStringLiteral("SHOW CREATE TABLE %1").arg(table));
            t.tablesDdl << ddl.value(QStringLiteral("Create Table")).toString();
            // Empty tables stay off the list, which saves copyMariaDbTemplate a statement for
            // each.
            if (c.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(table)).toBool())
                t.tablesWithRows << table;
        }
        return t;
    }();
    return made;
}

void dropMariaDbTemplate()
{
    dropServerDatabase(mariaDbTemplate().database);
}

}  // namespace

void copySqliteTemplate(const QString& path)
{
    // QFile::copy refuses to overwrite, so an earlier file has to go first. A missing one is no
    // error.
    QFile::remove(path);
    if (!QFile::copy(sqliteTemplate(), path))
        throw AppError(AppError::kDatabaseError, QStringLiteral("Could not copy the schema template to %1").arg(path));
}

void copyMariaDbTemplate(db::Conexion& target)
{
    const MariaDbTemplate& t = mariaDbTemplate();
    // Tables come in name order, so a child may come before its parent.
    target.execute(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    for (const QString& ddl : t.tablesDdl)
        target.execute(ddl);
    // For table "a" and template "t" this reads INSERT INTO a SELECT * FROM t.a. It needs both
    // databases on one server, and relies on the copied definition for the same column order.
    for (const QString& table : t.tablesWithRows)
        target.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2.%1").arg(table, t.database));
    // The setting belongs to the session, and the caller goes on using this connection.
    target.execute(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
}

}  // namespace forrax::test
