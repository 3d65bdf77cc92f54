// The saved-trip list of a day of 60 trips unloading to 8 herds each (read and worked
// out as of today) on a farm with five years of planned trips, beside one joined query
// that reads the same trips and unloads.
#include <benchmark/benchmark.h>

#include <QDate>

#include "platform/db/Conexion.h"
#include "trips/LecturaViajes.h"
#include "trips/ListasPlanificador.h"

#include "GranjaGenerada.h"

namespace {

// These sizes give 1825 × 60 = 109,500 trips and, at 8 unloads each, 876,000 unload rows. The trip
// insert works the time out from the trip's place in the day, four to the hour from 04:00, so
// kViajesPorDia has to stay a multiple of 4 and at most 80, where the last hour is 23.
constexpr int kDias = 5 * 365;
constexpr int kViajesPorDia = 60;
constexpr int kRodeosPorViaje = 8;
constexpr int kRodeos = 200;
constexpr int kRecetas = 20;
// The inserts below write this same date out as '2022-01-01'. The two have to change together, or
// kDia no longer falls on the last day filled.
const QDate kPrimerDia(2022, 1, 1);

// The farm database, made once for every benchmark of the run; the rows are made by the
// engine itself, a table at a time.
forrax::db::Conexion& granja()
{
    // The order of the inserts matters: unloads, leftovers and operators are selected from viajes,
    // and the operators from usuario too, so those tables have to be filled first.
    return granjaGenerada([](forrax::db::Conexion& c) {
        c.execute(numeros(kRecetas) + QStringLiteral("INSERT INTO dietas (id_dieta, descripcion, fecha, ms, nominal, delpro) "
                                                     "SELECT i + 1, 'Receta ' || i, '2022-01-01', -1, 30, 0 FROM n"));
        // The herd id is stored as text, cast the same way as id_corral in the unloads, so that
        // the two match when joined.
        c.execute(numeros(kRodeos) + QStringLiteral("INSERT INTO rodeos (id, descripcion, cabezas) "
                                                    "SELECT CAST(i + 1 AS TEXT), 'Rodeo ' || i, 50 + i FROM n"));
        c.execute(numeros(kRodeos) + QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) "
                                                    "SELECT CAST(i + 1 AS TEXT), 1, 9.5, 100 FROM n"));
        c.execute(numeros(4) + QStringLiteral("INSERT INTO usuario (apellido, nombre, operario) "
                                              "SELECT 'Operario', 'N' || i, -1 FROM n"));
        c.execute(QStringLiteral("INSERT INTO alimentos (id, descripcion, ms, sobrante) VALUES (2, 'Sobrante', 0.4, -1)"));
        // Row i falls on day i / 60 as trip i % 60 of that day. For i = 61 that is trip 62, on
        // 2022-01-02 at 04:15, with receta 2 and orden 2. The substr with -2 keeps the last two
        // characters, which pads an hour of 4 to 04.
        c.execute(numeros(kDias * kViajesPorDia) +
                  QStringLiteral("INSERT INTO viajes (id, descripcion, fecha, hora, turno, receta, orden, escenario, libre) "
                                 "SELECT i + 1, 'Receta ' || (i % %1), date('2022-01-01', '+' || (i / %2) || ' days'), "
                                 "substr('0' || (4 + (i % %2) / 4), -2) || ':' || substr('0' || ((i % 4) * 15), -2), 'Mañana', 1 + i % %1, 1 + i % %2, 1, 0 "
                                 "FROM n")
                      .arg(kRecetas)
                      .arg(kViajesPorDia));
        // Trip 1 unloads to herds 8, 21, 34 and so on up to 99. Steps of 13 stay distinct modulo
        // 200 over eight unloads, so a trip does not repeat a herd, and eight shares of 12.5 make
        // up 100.
        c.execute(numeros(kRodeosPorViaje) +
                  QStringLiteral("INSERT INTO viajes_descarga (id_via, id_corral, porc, orden, agrupa) "
                                 "SELECT v.id, CAST(1 + (v.id * 7 + n.i * 13) % %1 AS TEXT), 12.5, n.i + 1, -1 FROM viajes v, n")
                      .arg(kRodeos));
        c.execute(QStringLiteral("INSERT INTO viajes_sobrantes (id_viaje, id_sob, porc) SELECT id, 2, 5 FROM viajes"));
        c.execute(QStringLiteral("INSERT INTO viajes_operarios (id_viaje, id_ope) SELECT v.id, u.id FROM viajes v, usuario u "
                                 "WHERE u.id <= 2"));
    });
}

// The last planned day, 2026-12-30, which leaves all the other trips before it for the date
// condition to pass over.
const QDate kDia = kPrimerDia.addDays(kDias - 1);

// The planner's list: the day's trips with the farm's lists, each trip worked out as today.
void listaDelDia(benchmark::State& state)
{
    // Fetched ahead of the loop, so that making the database is not timed.
    forrax::db::Conexion& c = granja();
    const forrax::trips::FiltroViajes filtro{.desde = kDia, .hasta = kDia};
    for (auto _ : state) {
        // The farm's lists are read again in each pass, so their cost counts as part of showing
        // the day.
        const forrax::trips::ListasPlanificador listas = forrax::trips::leerListas(c);
        auto viajes = forrax::trips::leerViajes(c, filtro);
        for (forrax::trips::Viaje& v : viajes)
            forrax::trips::calcularComoHoy(v, listas);
        // A list with any other number of trips would time a different amount of work, so the
        // result is reported as an error rather than as a time.
        if (viajes.size() != kViajesPorDia)
            state.SkipWithError("the day's plan was not listed whole");
        benchmark::DoNotOptimize(viajes);
    }
}

// The yardstick for listaDelDia: the same day's rows in one statement, without the farm's lists
// and without working the trips out.
void consultaUnida(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    for (auto _ : state) {
        // Returns a row per unload, 60 × 8 = 480 for the day, with the trip's columns repeated.
        // The left joins keep a trip whose scenario or herd has no match. The date range is half
        // open, from kDia up to but not including the next day.
        const forrax::db::Recordset rs = c.query(
            QStringLiteral("SELECT v.id, v.descripcion, v.fecha, v.hora, v.turno, v.receta, v.orden, v.escenario, v.libre, "
                           "d.descripcion, e.descripcion, vd.id_corral, vd.porc, vd.orden, vd.agrupa, r.descripcion, r.cabezas "
                           "FROM viajes v LEFT JOIN dietas d ON d.id_dieta = v.receta "
                           "LEFT JOIN escenarios e ON e.id = v.escenario "
                           "LEFT JOIN viajes_descarga vd ON vd.id_via = v.id LEFT JOIN rodeos r ON r.id = vd.id_corral "
                           "WHERE v.fecha >= ? AND v.fecha < ? ORDER BY v.fecha, v.orden, v.hora, v.id, vd.orden"),
            {kDia, kDia.addDays(1)});
        benchmark::DoNotOptimize(rs);
    }
}

BENCHMARK(listaDelDia)->Unit(benchmark::kMillisecond);
BENCHMARK(consultaUnida)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The first two names are those the BENCHMARK lines register, so renaming either function
    // means changing it here as well.
    return correrSobreLaGranja(argc, argv, "listaDelDia", "consultaUnida", "the planner's list / one joined query", "at most 3x");
}
