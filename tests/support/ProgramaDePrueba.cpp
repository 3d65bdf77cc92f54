/*
 * Puts the program's global state in place for a test and opens its database. abrirProgramaNuevo
 * lays a fresh copy of the template in the folder and then goes through abrirProgramaDePrueba,
 * which resets the globals and opens the file. ProgramaConVisitas comes after that, because it
 * adds its table through the same global connection, first moving it to a server database if the
 * engine asks for one.
 */
#include "support/ProgramaDePrueba.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QLocale>

#include "core/Formato.h"
#include "core/Globales.h"
#include "schema/CrearBase.h"
#include "support/SchemaTemplate.h"
#include "support/TestDatabase.h"

namespace forrax::test {

void abrirProgramaDePrueba(const QString& carpeta)
{
    core::Globales& g = core::globales();
    g.carpeta = carpeta;
    // Clears what an earlier test in the same process left behind, before ajustes() derives the
    // connection settings from it.
    g.configuracion = {};
    g.Ruta_BD = QDir(carpeta).filePath(QStringLiteral("forrax.db"));
    g.Ruta_Backup.clear();
    g.login = {};
    schema::abrirBase(g.conexion, g.configuracion.ajustes(g.Ruta_BD, {}), true);
}

void abrirProgramaNuevo(const QString& carpeta)
{
    core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR")));
    // Copied before opening, so that abrirBase finds a database with the schema already in it.
    copySqliteTemplate(QDir(carpeta).filePath(QStringLiteral("forrax.db")));
    abrirProgramaDePrueba(carpeta);
}

ProgramaConVisitas::ProgramaConVisitas(db::Engine engine)
    : base_(std::make_unique<TestDatabase>(engine))
{
    // For SQLite the connection opened earlier is kept as it is; for a server, the schema is made
    // first and the connection then reopened there.
    if (engine != db::Engine::Sqlite) {
        base_->conEsquema();
        core::globales().conexion.close();
        core::globales().conexion.open(base_->settings());
    }
    db::Conexion& c = core::conexion();
    c.execute(QStringLiteral("CREATE TABLE visitas (nombre VARCHAR(40), dia DATE, momento DATETIME)"));
    const QString insert = QStringLiteral("INSERT INTO visitas (nombre, dia, momento) VALUES (?, ?, ?)");
    c.execute(insert, {QStringLiteral("Ana"), QDate(2024, 1, 3), QDateTime(QDate(2024, 1, 3), QTime(0, 0))});
    c.execute(insert, {QStringLiteral("Bea"), QDate(2023, 12, 28), QDateTime(QDate(2023, 12, 28), QTime(7, 45, 10))});
}

// The program lets go of the server's database before it is dropped.
ProgramaConVisitas::~ProgramaConVisitas()
{
    // This body runs before base_ is destroyed. With SQLite the global connection stays open.
    if (base_->settings().engine != db::Engine::Sqlite)
        core::globales().conexion.close();
}

}  // namespace forrax::test
