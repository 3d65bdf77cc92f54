/*
 * Fills the database in the constructor, through Granja and a direct insert for users, and keeps
 * two operators' ids for the test. The order matters: the ration needs the id of a feed, and the
 * readings need feeds, ration and users.
 */
#include "support/GranjaBonificacion.h"

#include <QDate>

#include "platform/db/Conexion.h"
#include "support/Granja.h"

namespace forrax::test {

namespace {

// The surname doubles as the nick, by which the new id is read back, so each surname may be used
// only once per database.
qint64 usuario(db::Conexion& c, const QString& apellido, bool esOperario)
{
    c.execute(QStringLiteral("INSERT INTO usuario (apellido, nombre, nick, operario) VALUES (?, 'Juan', ?, ?)"),
              {apellido, apellido, esOperario ? -1 : 0});
    return c.scalar(QStringLiteral("SELECT id FROM usuario WHERE nick = ?"), {apellido}).toLongLong();
}

}  // namespace

GranjaBonificacion::GranjaBonificacion(db::Conexion& c)
{
    Granja g(c);
    const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz"), .otras = {{QStringLiteral("rigurosidad"), 10}}});
    const qint64 silo = g.alimento({.descripcion = QStringLiteral("Silo"), .otras = {{QStringLiteral("rigurosidad"), 5}}});
    const qint64 soja = g.alimento({.descripcion = QStringLiteral("Soja"), .otras = {{QStringLiteral("rigurosidad"), 0}}});
    const qint64 racion = g.racion({.descripcion = QStringLiteral("Engorde"), .lineas = {{maiz, 5}}});
    g.rodeo({.id = QStringLiteral("904"), .descripcion = QStringLiteral("Lote 4")});
    perez = usuario(c, QStringLiteral("Perez"), true);
    gomez = usuario(c, QStringLiteral("Gomez"), true);
    const qint64 alvarez = usuario(c, QStringLiteral("Alvarez"), false);
    // A load lists feed, real, suggested and user; an unload lists herd, real, heads, suggested
    // and user. Silo with 900 of 1000 is thus (1000 - 900) / 1000 = 10 % short.
    g.lecturaViaje({.id = 1,
                    .racion = racion,
                    .fecha = QDate(2026, 3, 10),
                    .cargas = {{maiz, 1000, 1000, perez}, {silo, 900, 1000, perez}, {soja, 10, 500, perez}},
                    .descargas = {{904, 1000, 100, 1000, perez}}});
    // The load by `alvarez` is exact, so a report that leaves it out can only do so because of who
    // loaded it.
    g.lecturaViaje({.id = 2,
                    .racion = racion,
                    .fecha = QDate(2026, 3, 11),
                    .cargas = {{maiz, 300, 1000, perez}, {maiz, 0, 100, perez}, {maiz, 100, 100, alvarez}},
                    .descargas = {{904, 800, 100, 1000, perez}, {904, 100, 100, 0, perez}}});
    g.lecturaViaje({.id = 3,
                    .racion = racion,
                    .fecha = QDate(2026, 3, 20),
                    .cargas = {{maiz, 10, 1000, perez}},
                    .descargas = {{904, 10, 100, 1000, perez}}});
}

}  // namespace forrax::test
