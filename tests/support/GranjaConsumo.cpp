/*
 * Stores a fixed set of feeding data in the constructor, using Granja where it has a field and
 * direct SQL where it has none, and keeps the ids that tests compare with.
 */
#include "support/GranjaConsumo.h"

#include "platform/db/Conexion.h"
#include "support/Granja.h"

namespace forrax::test {

GranjaConsumo::GranjaConsumo(db::Conexion& c)
{
    Granja g(c);
    maiz = g.alimento({.descripcion = QStringLiteral("Maiz"), .ms = 0.8});
    silo = g.alimento({.descripcion = QStringLiteral("Silo"), .ms = 0.4});
    const qint64 racion = g.racion({.descripcion = QStringLiteral("Engorde"), .lineas = {{maiz, 5}}});
    g.rodeo({.id = QStringLiteral("904"), .descripcion = QStringLiteral("Lote 4")});
    g.rodeo({.id = QStringLiteral("906"), .descripcion = QStringLiteral("Lote D'Angelo")});
    // rodeo() writes a production of 0, so the figure is set once the herd exists.
    c.execute(QStringLiteral("UPDATE rodeos SET produccion = 2000 WHERE id = '904'"));
    c.execute(QStringLiteral("INSERT INTO usuario (apellido, nombre, nick, operario) VALUES ('Perez', 'Juan', 'jp', -1)"));
    perez = c.scalar(QStringLiteral("SELECT id FROM usuario WHERE nick = 'jp'")).toLongLong();
    // The operator is "Juan" in usuario and "Juancito" here under the same id, so a report's
    // output shows which of the two it read.
    g.prescripcion({.id = 1,
                    .fecha = QDate(2026, 3, 9),
                    .viajes = {{.receta = QStringLiteral("Engorde"), .operarios = {{perez, QStringLiteral("Juancito")}}}}});

    // Both sides total 1000 kg: 600 + 400 loaded and 700 + 300 unloaded. The dry matter loaded is
    // 600 * 0.8 + 400 * 0.4 = 640 kg.
    g.lecturaViaje({.id = 1,
                    .racion = racion,
                    .fecha = QDate(2026, 3, 10),
                    .cargas = {{maiz, 600, 500}, {silo, 400, 500}},
                    .descargas = {{904, 700, 100, 600, perez}, {906, 300, 50, 400}}});
    g.lecturaViaje({.id = 2, .racion = racion, .fecha = QDate(2026, 3, 10), .cargas = {{maiz, 200, 0}},
                    .descargas = {{904, 200, 100}}});
    // The suggested 0 of this unload is a recorded zero, while trip 2 leaves the field out and so
    // stores null.
    g.lecturaViaje({.id = 3, .racion = racion, .fecha = QDate(2026, 3, 11), .cargas = {{silo, 500, 0}},
                    .descargas = {{904, 500, 100, 0, perez}}});
    g.lecturaViaje({.id = 4, .racion = racion, .fecha = QDate(2026, 3, 20), .cargas = {{maiz, 100, 100}},
                    .descargas = {{904, 100, 100, 100, perez}}});
}

}  // namespace forrax::test
