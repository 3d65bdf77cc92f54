/*
 * Each test builds a small farm through Granja on a fresh database with the schema, then reads the
 * tables back with plain SQL. The checks cover the values given, those the builder fills in by
 * itself, and the ids it returns. Qt Test runs the matching _data function first, so every test
 * repeats for each engine available.
 */
#include <QTest>

#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;
using Granja = forrax::test::Granja;

// The farm builder writes rows the program reads as it reads its own.
class TestGranja : public QObject {
    Q_OBJECT
private slots:
    void feedsConcentratesAndPrices_data() { test::addEngineRows(); }
    void feedsConcentratesAndPrices()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        Granja granja(c);
        // Fields left out of the braces keep the defaults of the struct. "PB" is given by column
        // name and is read back below from the column of that name.
        const qint64 maiz = granja.alimento({.descripcion = QStringLiteral("Maiz"), .ms = 0.88,
                                             .otras = {{QStringLiteral("PB"), 9.5}}});
        // An id given here is used as it stands; the food above leaves it out and gets the next
        // free one.
        const qint64 soja = granja.alimento({.id = 8, .descripcion = QStringLiteral("Soja")});
        // The second line stops after 30, leaving its last value to the default; the first gives
        // 30 there, which is checked below as prop_ms.
        const qint64 mezcla = granja.concentrado({.descripcion = QStringLiteral("Mezcla"), .clase = Granja::Clase::Mezcla},
                                                 {{maiz, 70, 30}, {soja, 30}});
        granja.precio({.alimento = maiz, .precio = 12.5});

        QCOMPARE(maiz, qint64(2));  // after water
        QCOMPARE(soja, qint64(8));
        const db::Recordset m = c.query(QStringLiteral("SELECT * FROM alimentos WHERE id = ?"), {maiz});
        QCOMPARE(m.value(QStringLiteral("descripcion")).toString(), QStringLiteral("Maiz"));
        QCOMPARE(db::comoNumero(m.value(QStringLiteral("ms"))), 0.88);
        QCOMPARE(db::comoNumero(m.value(QStringLiteral("PB"))), 9.5);
        // The flags use -1 for set and 0 for not set: a plain food has `alimento` set and
        // `concentrado` not, while the mixture has both `mezcla` and `concentrado` set.
        QCOMPARE(m.value(QStringLiteral("alimento")).toInt(), -1);
        QCOMPARE(m.value(QStringLiteral("concentrado")).toInt(), 0);
        QCOMPARE(c.scalar(QStringLiteral("SELECT mezcla FROM alimentos WHERE id = ?"), {mezcla}).toInt(), -1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT concentrado FROM alimentos WHERE id = ?"), {mezcla}).toInt(), -1);
        const db::Recordset d = c.query(QStringLiteral("SELECT id_ali, prop, orden, prop_ms FROM detalle_concentrado "
                                                       "WHERE id_con = ? ORDER BY orden"), {mezcla});
        QCOMPARE(d.RecordCount(), 2);
        // at() takes the row and then the column, both from 0, so this is id_ali of the second
        // line.
        QCOMPARE(d.at(1, 0).toLongLong(), soja);
        QCOMPARE(d.at(0, 3).toDouble(), 30.0);
        // `orden` counts from 1, so the second line holds 2.
        QCOMPARE(d.at(1, 2).toInt(), 2);
        // The test gave only the food and the price; the row is found only if the builder also
        // marked it current and set its measure to 3.
        QCOMPARE(c.scalar(QStringLiteral("SELECT precio FROM precio_x_alimento WHERE id_ali = ? AND vigente = -1 "
                                         "AND id_medida = 3"), {maiz}).toDouble(), 12.5);
    }

    void rationsHerdsAndTrips_data() { test::addEngineRows(); }
    void rationsHerdsAndTrips()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        Granja granja(c);
        const qint64 maiz = granja.alimento({.descripcion = QStringLiteral("Maiz")});
        const qint64 recria = granja.racion({.descripcion = QStringLiteral("Recria"), .lineas = {{maiz, 5, 100, 10, 100}}});
        granja.rodeo({.id = QStringLiteral("4"), .cabezas = 80, .racion = recria});
        // Made with its id alone, so no ration is tied to this herd.
        granja.rodeo({.id = QStringLiteral("5")});
        const qint64 viaje = granja.viaje({.racion = recria, .descargas = {{QStringLiteral("4"), 60}, {QStringLiteral("5"), 40}}});

        // The ration's line was given as {maiz, 5, 100, 10, 100}; `ctc` is the 10.
        QCOMPARE(c.scalar(QStringLiteral("SELECT ctc FROM detalle_dieta WHERE id_dieta = ? AND orden = 1"), {recria}).toDouble(), 10.0);
        QCOMPARE(c.scalar(QStringLiteral("SELECT cabezas FROM rodeos WHERE id = '4'")).toInt(), 80);
        // The herd's ration is the one of the trips that unload to it.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM viajes v JOIN viajes_descarga d ON d.id_via = v.id "
                                         "WHERE d.id_corral = '4' AND v.receta = ?"), {recria}).toInt(), 2);
        // Herd 5 has only the unload of the trip made above. Herd 4 counts two, because giving it
        // a ration in rodeo() already made a trip that unloads to it.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM viajes_descarga WHERE id_corral = '5'")).toInt(), 1);
        // The trip was given no description, so it bears its ration's.
        QCOMPARE(c.scalar(QStringLiteral("SELECT descripcion FROM viajes WHERE id = ?"), {viaje}).toString(), QStringLiteral("Recria"));
        c.execute(QStringLiteral("DELETE FROM viajes WHERE id = ?"), {viaje});  // the unloads go with their trip
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM viajes_descarga WHERE id_via = ?"), {viaje}).toInt(), 0);
    }

    void readTrips_data() { test::addEngineRows(); }
    void readTrips()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        Granja granja(c);
        const qint64 maiz = granja.alimento({.descripcion = QStringLiteral("Maiz")});
        const qint64 recria = granja.racion({.descripcion = QStringLiteral("Recria")});
        granja.rodeo({.id = QStringLiteral("4")});
        // The loads add up to 600 + 400 = 1000, and that is the total expected below, not the 990
        // unloaded. The 80 of the unload becomes the trip's head count.
        const qint64 primero = granja.lecturaViaje({.racion = recria, .cargas = {{maiz, 600}, {maiz, 400}},
                                                    .descargas = {{4, 990, 80}}});
        // With no loads to add up, the total given, 5.0, must be stored as it is.
        const qint64 segundo = granja.lecturaViaje({.id = 10, .turno = 99, .kgTotReal = 5.0});

        QCOMPARE(primero, qint64(1));
        QCOMPARE(segundo, qint64(10));
        // Empty settings are enough for a trip, and its number follows the 10 given by hand rather
        // than the 1 before it.
        QCOMPARE(granja.lecturaViaje({}), qint64(11));
        const db::Recordset v = c.query(QStringLiteral("SELECT * FROM lectura_viajes WHERE id = 1"));
        QCOMPARE(v.value(QStringLiteral("des_receta")).toString(), QStringLiteral("Recria"));
        QCOMPARE(db::comoNumero(v.value(QStringLiteral("kg_tot_real"))), 1000.0);
        QCOMPARE(db::comoNumero(v.value(QStringLiteral("cab_tot"))), 80.0);
        QCOMPARE(c.scalar(QStringLiteral("SELECT kg_tot_real FROM lectura_viajes WHERE id = 10")).toDouble(), 5.0);
        // The loads named the food only by id, so finding them by 'Maiz' shows that the builder
        // copied the description into the reading.
        QCOMPARE(c.scalar(QStringLiteral("SELECT SUM(kg_real) FROM lectura_carga WHERE id_viaje = 1 AND descripcion = 'Maiz'"))
                     .toDouble(), 1000.0);
        // The herd was made without a description; "Rodeo 4" is the text the builder writes from
        // its id.
        QCOMPARE(c.scalar(QStringLiteral("SELECT descripcion FROM lectura_descarga WHERE id_viaje = 1 AND id_rodeo = 4")).toString(),
                 QStringLiteral("Rodeo 4"));
    }
};

// No test here opens a window, so the program runs without a GUI application.
QTEST_GUILESS_MAIN(TestGranja)
#include "tst_granja.moc"
