/*
 * Exercises reading, filtering, calculating, saving, changing, deleting and reordering planned
 * trips against real databases, one per engine. Campo seeds a new database for each run; trips
 * enter it either through the Granja fixture, which stands for rows already there, or through
 * agregarViajes and modificarViaje, the code under test. Results are mostly read back with
 * leerViajes and compared as id lists or short strings, since the order of the plan is part of
 * what is checked. Moving trips is a separate step on a list of ids, which guardarOrden then
 * stores.
 */
#include <QTest>

#include "platform/db/Conexion.h"
#include "support/Errores.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"
#include "trips/GuardarViajes.h"
#include "trips/LecturaViajes.h"
#include "trips/ListasPlanificador.h"

using namespace forrax;
using forrax::db::Engine;
using trips::FiltroViajes;
using trips::Viaje;

using Ids = QVector<qint64>;
// Test data travels as QVariant between addColumn and QFETCH, which needs these types registered.
// The macro has to stand at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(Ids)
Q_DECLARE_METATYPE(FiltroViajes)

namespace {

// Fixed dates rather than the clock's, so that results do not depend on the day the tests run.
const QDate kHoy(2026, 12, 17);
const QDate kAyer(2026, 12, 16);
constexpr qint64 kVerano = 7;
constexpr qint64 kInvierno = 8;

// A farm of two rations, three herds, a leftover, an operator and two scenarios.
struct Campo {
    explicit Campo(db::Conexion& conexion)
        : c(conexion)
        , g(conexion)
    {
        // The rations below refer to this feed by id, so it has to be created first.
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz"), .ms = 0.88});
        engorde = g.racion({.descripcion = QStringLiteral("Engorde"), .lineas = {{maiz, 5}}});
        recria = g.racion({.descripcion = QStringLiteral("Recria"), .lineas = {{maiz, 3}}});
        // The 0.4 of dry matter is what later turns 90 kg dry of leftover into 225 kg as fed.
        sobrante = g.alimento({.descripcion = QStringLiteral("Sobrante"), .ms = 0.4, .clase = test::Granja::Clase::Sobrante});
        g.rodeo({.id = QStringLiteral("1"), .descripcion = QStringLiteral("Novillos"), .cabezas = 120});
        g.rodeo({.id = QStringLiteral("2"), .descripcion = QStringLiteral("Vaquillonas"), .cabezas = 80});
        g.rodeo({.id = QStringLiteral("3"), .descripcion = QStringLiteral("Terneros"), .cabezas = 40});
        for (const auto& [id, nombre] : {std::pair{kVerano, "Verano"}, std::pair{kInvierno, "Invierno"}})
            c.execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (?, ?)"), {id, QString::fromUtf8(nombre)});
        db::NuevaFila u = c.newRow(QStringLiteral("usuario"));
        u.set(QStringLiteral("apellido"), QStringLiteral("Perez"));
        u.set(QStringLiteral("nombre"), QStringLiteral("Juan"));
        u.set(QStringLiteral("operario"), -1);
        // insert() hands back the key of the new row, which the tests use as the operator of a
        // trip.
        operario = u.insert().toLongLong();
    }

    // A trip as the editor composes it, ready to be saved.
    Viaje viaje(QTime hora, QVector<trips::DescargaViaje> descargas, qint64 escenario = kVerano) const
    {
        // libre is read from descargas before descargas is moved from: designated initializers run
        // in the order the members are declared. The id is left unset, to be given on saving, or
        // by hand when an existing trip is changed.
        return {.descripcion = QStringLiteral("Engorde"), .fecha = kHoy, .hora = hora, .turno = QStringLiteral("Mañana"),
                .idReceta = engorde, .idEscenario = escenario, .libre = descargas.isEmpty(),
                .descargas = std::move(descargas)};
    }

    db::Conexion& c;
    test::Granja g;
    qint64 engorde = 0;
    qint64 recria = 0;
    qint64 sobrante = 0;
    qint64 operario = 0;
};

trips::DescargaViaje descarga(const QString& rodeo, double porc, int orden)
{
    // agrupa is left at its default, so the grouping flags read back later come from the saving
    // code and not from here.
    return {.idRodeo = rodeo, .porc = porc, .orden = orden};
}

int filas(db::Conexion& c, const QString& tabla)
{
    // A table name cannot be a bound parameter, so it is joined into the text; callers pass names
    // fixed in this code.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
}

Ids ids(const QVector<Viaje>& viajes)
{
    Ids s;
    for (const Viaje& v : viajes)
        s << v.id;
    return s;
}

// "herd share order grouping" of each unload.
QStringList descargas(const Viaje& v)
{
    // arg() writes a double without trailing zeros, so a share of 60.0 reads "60" and one of 12.5
    // would read "12.5".
    QStringList s;
    for (const trips::DescargaViaje& d : v.descargas)
        s << QStringLiteral("%1 %2 %3 %4").arg(d.idRodeo).arg(d.porc).arg(d.orden).arg(d.agrupa);
    return s;
}

FiltroViajes delDia()
{
    // Both ends are included, so the same date twice means one whole day. The fields left out do
    // not filter.
    return {.desde = kHoy, .hasta = kHoy};
}

}  // namespace

class TestViajes : public QObject {
    Q_OBJECT
private slots:
    // Qt calls the _data function before the test of the same name and runs the test once for each
    // row; here a row is a database engine.
    void leerUnDia_data() { test::addEngineRows(); }
    void leerUnDia()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        Campo campo(base.conEsquema());
        db::Conexion& c = campo.c;
        // Inserted before the morning trip, so reading in order of insertion would put the two the
        // wrong way round. Herd 9 is never created, which leaves its unload pointing at nothing.
        const qint64 tarde = campo.g.viaje({.racion = campo.recria, .descargas = {{QStringLiteral("2"), 70}, {QStringLiteral("9"), 30}},
                                            .fecha = kHoy, .hora = QTime(15, 0), .turno = QStringLiteral("Tarde"),
                                            .escenario = kInvierno});
        const qint64 manana = campo.g.viaje({.racion = campo.engorde, .descargas = {{QStringLiteral("1"), 60}},
                                             .fecha = kHoy, .hora = QTime(7, 30), .escenario = kVerano});
        // Outside the day asked for; it must not appear in the list.
        campo.g.viaje({.racion = campo.engorde, .fecha = kAyer});
        c.execute(QStringLiteral("INSERT INTO viajes_sobrantes (id_viaje, id_sob, porc) VALUES (?, ?, 12.5)"),
                  {manana, campo.sobrante});
        c.execute(QStringLiteral("INSERT INTO viajes_operarios (id_viaje, id_ope) VALUES (?, ?)"), {manana, campo.operario});
        // The afternoon trip now refers to a ration that is gone, while the name stored with the
        // trip remains.
        c.execute(QStringLiteral("DELETE FROM dietas WHERE id_dieta = ?"), {campo.recria});

        const QVector<Viaje> viajes = trips::leerViajes(c, delDia());
        QCOMPARE(ids(viajes), (Ids{manana, tarde}));  // same order number: by start time
        const Viaje& m = viajes[0];
        QCOMPARE(m.fecha, kHoy);
        QCOMPARE(m.hora, QTime(7, 30));
        QCOMPARE(m.turno, QStringLiteral("Mañana"));
        QCOMPARE(m.receta, QStringLiteral("Engorde"));
        QCOMPARE(m.escenario, QStringLiteral("Verano"));
        QCOMPARE(m.idEscenario, kVerano);
        QCOMPARE(descargas(m), QStringList{"1 60 1 0"});
        QCOMPARE(m.descargas[0].nombre, QStringLiteral("Novillos"));
        QCOMPARE(m.descargas[0].cabezas, 120);
        QCOMPARE(m.sobrantes.size(), 1);
        QCOMPARE(m.sobrantes[0].nombre, QStringLiteral("Sobrante"));
        QCOMPARE(m.sobrantes[0].porc, 12.5);
        QCOMPARE(m.sobrantes[0].ms, 0.4);
        QCOMPARE(m.operarios.size(), 1);
        QCOMPARE(m.operarios[0].nombre, QStringLiteral("Perez, Juan"));
        const Viaje& t = viajes[1];
        QCOMPARE(t.descripcion, QStringLiteral("Recria"));  // the name it was planned under
        // The current name is looked up through the ration, so it falls back to the marker for a
        // deleted one; descripcion does not depend on that lookup.
        QCOMPARE(t.receta, trips::kEliminada);
        QCOMPARE(t.escenario, QStringLiteral("Invierno"));
        // The unload to the missing herd is still listed, with its share and order, rather than
        // dropped by the lookup of the herd.
        QCOMPARE(descargas(t), (QStringList{"2 70 1 0", "9 30 2 0"}));
        QVERIFY(t.descargas[0].rodeoExiste);
        QVERIFY(!t.descargas[1].rodeoExiste);  // a herd deleted since
        QVERIFY(t.sobrantes.isEmpty() && t.operarios.isEmpty());
    }

    void calcularComoHoy_data() { test::addEngineRows(); }
    void calcularComoHoy()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        Campo campo(base.conEsquema());
        db::Conexion& c = campo.c;
        // two lines of 10 kg as fed each: 7.5 kg of dry matter in 20, 37.5 %
        const qint64 maiz = campo.g.alimento({.descripcion = QStringLiteral("Grano"), .ms = 0.5});
        const qint64 silo = campo.g.alimento({.descripcion = QStringLiteral("Silo"), .ms = 0.25});
        // Lines are given in dry matter: 5 / 0.5 and 2.5 / 0.25 are the 10 kg as fed of each.
        const qint64 racion = campo.g.racion({.descripcion = QStringLiteral("Terminacion"), .lineas = {{maiz, 5}, {silo, 2.5}}});
        // Herd 2 reads 8 kg a head at 93.75 %, which makes the 7.5 kg used below; herd 1 reads 10
        // kg at 100 %.
        for (const auto& [rodeo, kgcab, porc] : {std::tuple{"1", 10.0, 100.0}, std::tuple{"2", 8.0, 93.75}})
            c.execute(QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES (?, ?, ?, ?)"),
                      {QString::fromLatin1(rodeo), kVerano, kgcab, porc});
        // herd 3 has no reading under the scenario; herd 9 no longer exists
        const qint64 id = campo.g.viaje({.racion = racion,
                                         .descargas = {{QStringLiteral("1"), 60}, {QStringLiteral("2"), 30},
                                                       {QStringLiteral("3"), 5}, {QStringLiteral("9"), 5}},
                                         .fecha = kHoy, .escenario = kVerano});
        c.execute(QStringLiteral("INSERT INTO viajes_sobrantes (id_viaje, id_sob, porc) VALUES (?, ?, 10)"), {id, campo.sobrante});
        // Starts after the default hour of the first trip, so the loop below calculates it second,
        // when figures left from the first could leak into it.
        const qint64 sinRacion = campo.g.viaje({.racion = racion, .descargas = {{QStringLiteral("1"), 100}},
                                                .fecha = kHoy, .hora = QTime(9, 0), .escenario = kVerano});
        // Points the trip at a ration id that does not exist; the row itself stays.
        c.updateRow(QStringLiteral("viajes"), QStringLiteral("id"), sinRacion, {{QStringLiteral("receta"), 999}});

        QVector<Viaje> viajes = trips::leerViajes(c, delDia());
        // The lists are read once and shared by the whole loop; calcularComoHoy writes its results
        // into the trip it is given.
        const trips::ListasPlanificador listas = trips::leerListas(c);
        for (Viaje& v : viajes)
            trips::calcularComoHoy(v, listas);
        QCOMPARE(ids(viajes), (Ids{id, sinRacion}));
        const Viaje& v = viajes[0];
        // 120 head x 10 kg = 1200 kg of dry matter, 60 % of it over 37.5 % = 1920 kg;
        // 80 head x 7.5 kg = 600 kg, 30 % over 37.5 % = 480 kg
        QCOMPARE(v.descargas[0].kgTc, 1920.0);
        QCOMPARE(v.descargas[1].kgTc, 480.0);
        // No reading means nothing to feed: the unload counts 0 kg and its 5 % is not spread over
        // the other herds.
        QCOMPARE(v.descargas[2].kgTc, 0.0);
        QCOMPARE(v.descargas[3].kgTc, 0.0);
        // 1920 + 480; the load is the sum of the unloads, not a figure stored with the trip.
        QCOMPARE(v.kg, 2400.0);
        QCOMPARE(v.alimentos.size(), 2);
        QCOMPARE(v.alimentos[0].nombre, QStringLiteral("Grano"));
        QCOMPARE(v.alimentos[0].porcCarga, 50.0);
        // Half of the 2400 kg as fed, because both feeds weigh 10 of the ration's 20 kg.
        QCOMPARE(v.alimentos[0].kgTc, 1200.0);
        // 1200 kg of silage as fed x 0.25 of dry matter.
        QCOMPARE(v.alimentos[1].kgMs, 300.0);
        // 2400 x 0.375 = 900 kg dry, of which 10 % is 90; 90 / 0.4 = 225 kg as fed.
        QCOMPARE(v.sobrantes[0].kgTc, 225.0);  // 900 kg of dry matter as a 40 % leftover, 10 %
        QCOMPARE(viajes[1].kg, 0.0);  // its ration is gone: not the kilograms of the trip before
        QVERIFY(viajes[1].alimentos.isEmpty());
    }

    void filtros_data()
    {
        QTest::addColumn<FiltroViajes>("filtro");
        // Rows are built before any database exists, so they name trips by position; the test
        // turns positions into ids once the trips are stored.
        QTest::addColumn<Ids>("esperados");  // positions of the trips below
        // Trip 2 is yesterday's, so it comes first: the date orders the list before the start time
        // does.
        QTest::newRow("none") << FiltroViajes{} << Ids{2, 0, 1};
        QTest::newRow("a day") << delDia() << Ids{0, 1};
        QTest::newRow("from a day on") << FiltroViajes{.desde = kHoy} << Ids{0, 1};
        QTest::newRow("ration by its planned name") << FiltroViajes{.descripcion = QStringLiteral("Recria")} << Ids{1};
        QTest::newRow("shift") << FiltroViajes{.turno = QStringLiteral("Tarde")} << Ids{1};
        QTest::newRow("scenario") << FiltroViajes{.escenario = kInvierno} << Ids{2, 1};
        QTest::newRow("herd") << FiltroViajes{.rodeo = QStringLiteral("2")} << Ids{0, 1};
        // The conditions add up: the trips of herd 2 are both today's, and yesterday's trip is not
        // given an unload to it.
        QTest::newRow("herd and day") << FiltroViajes{.hasta = kAyer, .rodeo = QStringLiteral("2")} << Ids{};
    }
    void filtros()
    {
        QFETCH(FiltroViajes, filtro);
        QFETCH(Ids, esperados);
        // The rows already stand for filters, so the engines are looped here. A failed QCOMPARE
        // returns from the function, leaving the engines after it untried for that row.
        for (const Engine engine : test::enginesUnderTest()) {
            test::TestDatabase base(engine);
            Campo campo(base.conEsquema());
            // Trip 0 unloads to herds 1 and 2: listed once under the herd filter.
            const Ids viajes{
                campo.g.viaje({.racion = campo.engorde, .descargas = {{QStringLiteral("1"), 50}, {QStringLiteral("2"), 50}},
                               .fecha = kHoy, .hora = QTime(6, 0), .escenario = kVerano}),
                campo.g.viaje({.racion = campo.recria, .descargas = {{QStringLiteral("2"), 50}}, .fecha = kHoy,
                               .hora = QTime(14, 0), .turno = QStringLiteral("Tarde"), .escenario = kInvierno}),
                campo.g.viaje({.racion = campo.engorde, .fecha = kAyer, .escenario = kInvierno})};
            Ids esperadosIds;
            for (const qint64 i : esperados)
                esperadosIds << viajes[i];
            QCOMPARE(ids(trips::leerViajes(campo.c, filtro)), esperadosIds);
        }
    }

    void agregar_data() { test::addEngineRows(); }
    void agregar()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        Campo campo(base.conEsquema());
        const qint64 previo = campo.g.viaje({.racion = campo.engorde, .fecha = kHoy, .hora = QTime(5, 0)});  // order 1
        // Start times run backwards, 9:00, 8:00 and 7:00, so sorting by time would give a
        // different list from the one expected.
        QVector<Viaje> nuevos{campo.viaje(QTime(9, 0), {descarga("1", 60, 1), descarga("2", 40, 2)}),
                              campo.viaje(QTime(8, 0), {}), campo.viaje(QTime(7, 0), {descarga("3", 100, 1)}, kInvierno)};
        nuevos[0].sobrantes << trips::SobranteViaje{.idAlimento = campo.sobrante, .porc = 15};
        nuevos[0].operarios << trips::OperarioViaje{.idUsuario = campo.operario};
        // Takes the trips by reference and writes into them the ids they were stored under, which
        // the checks below rely on.
        trips::agregarViajes(campo.c, nuevos);
        QVERIFY(nuevos[0].id > 0 && nuevos[1].id > 0 && nuevos[2].id > 0);

        // the new trips follow the day's plan in the order given, whatever their start time
        const QVector<Viaje> leidos = trips::leerViajes(campo.c, delDia());
        QCOMPARE(ids(leidos), (Ids{previo, nuevos[0].id, nuevos[1].id, nuevos[2].id}));
        QCOMPARE(leidos[1].orden, 2);
        QCOMPARE(leidos[3].orden, 4);
        // A newly saved unload gets grouping flag 1, whereas those made by the fixture carry 0;
        // modificar uses that difference.
        QCOMPARE(descargas(leidos[1]), (QStringList{"1 60 1 1", "2 40 2 1"}));
        QCOMPARE(leidos[1].sobrantes.size(), 1);
        QCOMPARE(leidos[1].sobrantes[0].porc, 15.0);
        QCOMPARE(leidos[1].operarios.size(), 1);
        QCOMPARE(leidos[1].hora, QTime(9, 0));
        QCOMPARE(leidos[1].descripcion, QStringLiteral("Engorde"));
        QVERIFY(!leidos[1].libre);
        QVERIFY(leidos[2].libre);
        QVERIFY(leidos[2].descargas.isEmpty() && leidos[2].operarios.isEmpty());
        QCOMPARE(leidos[3].idEscenario, kInvierno);
    }

    void fallaAMitadNoDejaNada_data() { test::addEngineRows(); }
    void fallaAMitadNoDejaNada()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        Campo campo(base.conEsquema());
        // Makes saving fail partway: the first trip has no operator, the second needs the table
        // dropped here.
        campo.c.execute(QStringLiteral("DROP TABLE viajes_operarios"));
        QVector<Viaje> nuevos{campo.viaje(QTime(6, 0), {descarga("1", 100, 1)}),
                              campo.viaje(QTime(7, 0), {descarga("2", 100, 1)})};
        nuevos[1].operarios << trips::OperarioViaje{.idUsuario = campo.operario};  // its table is gone
        // A number other than 0 means the call raised an error; without this check, the counts
        // below would prove nothing about a failure.
        QVERIFY(test::errorNumber([&] { trips::agregarViajes(campo.c, nuevos); }) != 0);
        QCOMPARE(filas(campo.c, QStringLiteral("viajes")), 0);
        QCOMPARE(filas(campo.c, QStringLiteral("viajes_descarga")), 0);
        QCOMPARE(nuevos[0].id, 0);  // the caller's trips are not given ids that were never stored
        // The transaction has to be closed on the way out too; left open, it would take in
        // whatever the caller writes next.
        QCOMPARE(campo.c.transactionLevel(), 0);
    }

    void modificar_data() { test::addEngineRows(); }
    void modificar()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        Campo campo(base.conEsquema());
        const qint64 otro = campo.g.viaje({.racion = campo.engorde, .descargas = {{QStringLiteral("1"), 100}}, .fecha = kHoy});
        const qint64 id = campo.g.viaje({.racion = campo.engorde, .descargas = {{QStringLiteral("1"), 50}, {QStringLiteral("2"), 50}},
                                         .fecha = kHoy, .hora = QTime(9, 0)});
        campo.c.execute(QStringLiteral("INSERT INTO viajes_operarios (id_viaje, id_ope) VALUES (?, ?)"), {id, campo.operario});
        // A number the plan would not have given by itself, so that keeping it can be told from
        // numbering the trip again.
        campo.c.updateRow(QStringLiteral("viajes"), QStringLiteral("id"), id, {{QStringLiteral("orden"), 5}});

        // This trip carries neither order nor grouping flags, so the values read back for those
        // come from the rows already stored.
        Viaje v = campo.viaje(QTime(10, 15), {descarga("2", 30, 1), descarga("3", 70, 2)}, kInvierno);
        v.id = id;
        v.idReceta = campo.recria;
        v.descripcion = QStringLiteral("Recria");
        v.sobrantes << trips::SobranteViaje{.idAlimento = campo.sobrante, .porc = 5};
        // The unloads, leftovers and operators of the trip replace the stored ones: what is not in
        // v is removed.
        trips::modificarViaje(campo.c, v);

        const QVector<Viaje> leidos = trips::leerViajes(campo.c, delDia());
        QCOMPARE(ids(leidos), (Ids{otro, id}));
        const Viaje& m = leidos[1];
        QCOMPARE(m.orden, 5);  // its place in the plan stays
        QCOMPARE(m.hora, QTime(10, 15));
        QCOMPARE(m.idReceta, campo.recria);
        QCOMPARE(m.descripcion, QStringLiteral("Recria"));
        QCOMPARE(m.idEscenario, kInvierno);
        // herd 1 unticked loses its unload; herd 2 keeps its grouping flag, herd 3 is new
        QCOMPARE(descargas(m), (QStringList{"2 30 1 0", "3 70 2 1"}));
        QCOMPARE(m.sobrantes.size(), 1);
        // The operator stored before the change is gone because v lists none.
        QVERIFY(m.operarios.isEmpty());
        QCOMPARE(descargas(leidos[0]), QStringList{"1 100 1 0"});  // the other trip is untouched

        // a trip deleted meanwhile: nothing is written
        trips::eliminarViajes(campo.c, {id});
        QCOMPARE(test::errorNumber([&] { trips::modificarViaje(campo.c, v); }), 3021);
        // The row left is the unload of the other trip. A failed change must not leave unloads or
        // leftovers that belong to no trip.
        QCOMPARE(filas(campo.c, QStringLiteral("viajes_descarga")), 1);
        QCOMPARE(filas(campo.c, QStringLiteral("viajes_sobrantes")), 0);
    }

    void eliminar_data() { test::addEngineRows(); }
    void eliminar()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        Campo campo(base.conEsquema());
        QVector<Viaje> nuevos{campo.viaje(QTime(6, 0), {descarga("1", 100, 1)}), campo.viaje(QTime(7, 0), {descarga("2", 100, 1)}),
                              campo.viaje(QTime(8, 0), {descarga("3", 100, 1)})};
        // Each trip gets one row in each of the three detail tables, so deleting two of the three
        // trips must leave exactly one row in each.
        for (Viaje& v : nuevos) {
            v.sobrantes << trips::SobranteViaje{.idAlimento = campo.sobrante, .porc = 5};
            v.operarios << trips::OperarioViaje{.idUsuario = campo.operario};
        }
        trips::agregarViajes(campo.c, nuevos);
        // The first and last are deleted together and the middle one kept, so a delete that takes
        // a range of ids would show.
        trips::eliminarViajes(campo.c, {nuevos[0].id, nuevos[2].id});
        QCOMPARE(ids(trips::leerViajes(campo.c, {})), Ids{nuevos[1].id});
        for (const char* tabla : {"viajes_descarga", "viajes_sobrantes", "viajes_operarios"})
            QCOMPARE(filas(campo.c, QString::fromLatin1(tabla)), 1);
    }

    void orden_data() { test::addEngineRows(); }
    void orden()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        Campo campo(base.conEsquema());
        // Summer and winter alternate, so the trips of one scenario are never neighbours in the
        // day's plan.
        QVector<Viaje> nuevos{campo.viaje(QTime(6, 0), {}), campo.viaje(QTime(7, 0), {}, kInvierno),
                              campo.viaje(QTime(8, 0), {}), campo.viaje(QTime(9, 0), {}, kInvierno)};
        trips::agregarViajes(campo.c, nuevos);
        // Taken after saving, since the ids do not exist before.
        const Ids todos = ids(nuevos);

        // the third trip moved up and stored: it stays there when the plan is read again
        const Ids movidos = trips::moverViajes(todos, {todos[2]}, -1);
        trips::guardarOrden(campo.c, movidos);
        QCOMPARE(ids(trips::leerViajes(campo.c, delDia())), (Ids{todos[0], todos[2], todos[1], todos[3]}));

        // reordering the trips of one scenario leaves the others where they were
        FiltroViajes invierno = delDia();
        invierno.escenario = kInvierno;
        const Ids listados = ids(trips::leerViajes(campo.c, invierno));
        QCOMPARE(listados, (Ids{todos[1], todos[3]}));
        // Only the two winter trips are passed. They trade the places they held, third and fourth
        // of the day, so 0, 2, 1, 3 becomes 0, 2, 3, 1 and the summer trips stay put.
        trips::guardarOrden(campo.c, trips::moverViajes(listados, {todos[3]}, -1));
        QCOMPARE(ids(trips::leerViajes(campo.c, delDia())), (Ids{todos[0], todos[2], todos[3], todos[1]}));
    }

    void guardarOrdenConNumerosRepetidos_data() { test::addEngineRows(); }
    void guardarOrdenConNumerosRepetidos()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        Campo campo(base.conEsquema());
        // trips made elsewhere all carry order 1
        const Ids todos{campo.g.viaje({.racion = campo.engorde, .fecha = kHoy, .hora = QTime(6, 0)}),
                        campo.g.viaje({.racion = campo.engorde, .fecha = kHoy, .hora = QTime(7, 0)}),
                        campo.g.viaje({.racion = campo.engorde, .fecha = kHoy, .hora = QTime(8, 0)})};
        // Handing the existing numbers round would leave 1, 1, 1 and the start time would decide,
        // giving back the old order. The asked order survives only if the numbers become distinct.
        const Ids nuevo{todos[2], todos[0], todos[1]};
        trips::guardarOrden(campo.c, nuevo);
        QCOMPARE(ids(trips::leerViajes(campo.c, delDia())), nuevo);
    }

    void moverViajes_data()
    {
        QTest::addColumn<Ids>("seleccion");
        QTest::addColumn<int>("paso");
        QTest::addColumn<Ids>("resultado");
        QTest::newRow("down") << Ids{3} << 1 << Ids{1, 2, 4, 3, 5};
        QTest::newRow("up") << Ids{3} << -1 << Ids{1, 3, 2, 4, 5};
        QTest::newRow("the first up") << Ids{1} << -1 << Ids{1, 2, 3, 4, 5};
        QTest::newRow("the last down") << Ids{5} << 1 << Ids{1, 2, 3, 4, 5};
        // The selected trips move as a block: 4 passes over both, and 2 and 3 keep their own
        // order.
        QTest::newRow("two together down") << Ids{2, 3} << 1 << Ids{1, 4, 2, 3, 5};
        // Each one passes its own neighbour: 2 goes before 1, and 4 before 3.
        QTest::newRow("two apart up") << Ids{2, 4} << -1 << Ids{2, 1, 4, 3, 5};
        // Trip 5 has nowhere to go, and that holds back 3 as well, although it has room: the
        // selection moves whole or not at all.
        QTest::newRow("one of them at the end") << Ids{3, 5} << 1 << Ids{1, 2, 3, 4, 5};
        QTest::newRow("none") << Ids{} << 1 << Ids{1, 2, 3, 4, 5};
    }
    void moverViajes()
    {
        QFETCH(Ids, seleccion);
        QFETCH(int, paso);
        // A set, so the order in which trips were selected cannot affect the result; the order
        // comes from the list.
        const QSet<qint64> s(seleccion.cbegin(), seleccion.cend());
        QTEST(trips::moverViajes({1, 2, 3, 4, 5}, s, paso), "resultado");
    }
};

// Runs without a graphical application, on a core event loop only.
QTEST_GUILESS_MAIN(TestViajes)
#include "tst_viajes.moc"
