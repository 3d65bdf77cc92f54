// Opening the herd window and saving one herd on a farm of 150 herds, each fed in 4
// scenarios by 6 trips, beside the plain queries that read and write the same rows.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QTime>

#include "herds/ListaRodeos.h"
#include "herds/Rodeos.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

#include "GranjaGenerada.h"

namespace {

// Together they make 150 * 4 * 6 = 3,600 trips with one unload each, and 600 feeding readings.
constexpr int kRodeos = 150;
constexpr int kEscenarios = 4;
constexpr int kViajes = 6;
constexpr int kRecetas = 20;
// Herd ids are text in this schema's use here. It must lie within 1 to kRodeos, or the reads by
// herd would find none of the generated rows.
const QString kRodeo = QStringLiteral("75");

forrax::db::Conexion& granja()
{
    return granjaGenerada([](forrax::db::Conexion& c) {
        // The id 2 is repeated as id_alim in the recipe details below; the recipe query joins the
        // two with an inner join, so a recipe pointing at another id would drop out of it.
        c.execute(QStringLiteral("INSERT INTO alimentos (id, descripcion, ms) VALUES (2, 'Maiz', 0.5)"));
        for (int r = 1; r <= kRecetas; ++r) {
            c.execute(QStringLiteral("INSERT INTO dietas (id_dieta, descripcion, fecha, ms, nominal, delpro) "
                                     "VALUES (?, ?, ?, -1, 0, 0)"),
                      {r, QStringLiteral("Receta %1").arg(r), QDate::currentDate()});
            c.execute(QStringLiteral("INSERT INTO detalle_dieta (id_dieta, id_alim, cantidad, porc, orden, ctc, ptc, no_modif) "
                                     "VALUES (?, 2, 5, 100, 1, 10, 100, 0)"),
                      {r});
        }
        for (int h = 1; h <= kRodeos; ++h) {
            const QString id = QString::number(h);
            c.execute(QStringLiteral("INSERT INTO rodeos (id, id_cat, descripcion, produce_leche, consumo, entrega, cabezas, "
                                     "produccion, actividad, corral, prioridad) VALUES (?, 1, ?, 0, '', 0, 100, 0, 1, 1, ?)"),
                      {id, QStringLiteral("Rodeo %1").arg(h), h});
            for (int e = 1; e <= kEscenarios; ++e) {
                c.execute(QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES (?, ?, 20, 100)"),
                          {id, e});
                for (int v = 0; v < kViajes; ++v) {
                    // Hours run 4, 7, 10, 13, 16 and 19; an eighth trip would ask for hour 25,
                    // which is no valid QTime. The recipe stays within 1 to kRecetas: herd 75 gets
                    // 1 + 75 % 20 = 16, and its trips leave at a quarter past.
                    c.execute(QStringLiteral("INSERT INTO viajes (descripcion, fecha, hora, turno, receta, orden, escenario, "
                                             "libre) VALUES ('Receta', ?, ?, 'M', ?, 1, ?, 0)"),
                              {QDate::currentDate(), QTime(4 + v * 3, h % 60), 1 + h % kRecetas, e});
                    // lastInsertId() must be read before any other insert, since it ties this
                    // unload to the trip just written. The share 16.67 is 100 / 6 rounded, so it
                    // goes with kViajes and has to change with it.
                    c.execute(QStringLiteral("INSERT INTO viajes_descarga (id_via, id_corral, porc, orden, agrupa) VALUES "
                                             "(?, ?, 16.67, 1, -1)"),
                              {c.lastInsertId(), id});
                }
            }
        }
    });
}

// What showing the window and one herd reads.
void abrirVentana(benchmark::State& state)
{
    // Fetched before the loop, so generating the farm on first use is not timed.
    forrax::db::Conexion& c = granja();
    for (auto _ : state) {
        benchmark::DoNotOptimize(forrax::herds::Cargar_Datos(c));
        benchmark::DoNotOptimize(forrax::herds::lecturasDe(c, kRodeo));
        benchmark::DoNotOptimize(forrax::herds::Cargar_Recetas(c));
        benchmark::DoNotOptimize(forrax::herds::distribucionDe(c, kRodeo));
    }
}

// The same four reads as abrirVentana(), in the same order: herds, readings of one herd, recipes
// with their feeds, and the trips of that herd.
void consultasDeAbrir(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    for (auto _ : state) {
        // The left joins keep a herd whose category, activity or pen has no row. The cast orders
        // text ids as numbers, so 9 comes before 10.
        benchmark::DoNotOptimize(c.query(QStringLiteral(
            "SELECT r.*, k.categoria, a.descripcion, co.descripcion FROM rodeos r "
            "LEFT JOIN categorias_hacienda k ON k.id_cat = r.id_cat LEFT JOIN actividad a ON a.id = r.actividad "
            "LEFT JOIN corral co ON co.id_corral = r.corral ORDER BY CAST(r.id AS REAL)")));
        benchmark::DoNotOptimize(c.query(QStringLiteral("SELECT * FROM lectura_comederos WHERE id_cor = ?"), {kRodeo}));
        benchmark::DoNotOptimize(c.query(QStringLiteral(
            "SELECT r.id_dieta, r.descripcion, r.nominal, d.id_alim, d.cantidad, d.ctc, a.ms FROM dietas r "
            "INNER JOIN detalle_dieta d ON d.id_dieta = r.id_dieta INNER JOIN alimentos a ON a.id = d.id_alim")));
        // For herd 75 this gives 4 * 6 = 24 rows, one for each scenario and trip.
        benchmark::DoNotOptimize(c.query(
            QStringLiteral("SELECT d.porc, v.* FROM viajes_descarga d INNER JOIN viajes v ON v.id = d.id_via "
                           "WHERE d.id_corral = ?"),
            {kRodeo}));
    }
}

// Builds the herd that both save benchmarks write. Its id equals idAnterior, so the save renames
// nothing, and heads, priority and readings repeat what granja() stored.
forrax::herds::RodeoEditado rodeoGuardado(forrax::db::Conexion& c)
{
    forrax::herds::RodeoEditado r{.id = kRodeo, .idAnterior = kRodeo, .idCategoria = 1,
                                  .descripcion = QStringLiteral("Rodeo 75"), .cabezas = 100, .actividad = 1, .corral = 1,
                                  .prioridad = 75};
    for (int e = 1; e <= kEscenarios; ++e)
        r.lecturas.push_back({e, 20, 100});
    // Read back from the farm rather than made up, so that each row carries the id of a trip that
    // exists.
    r.distribucion = forrax::herds::distribucionDe(c, kRodeo);
    for (auto& f : r.distribucion)
        f.kg = 100;
    return r;
}

// Saving a herd whose distribution is as stored: every trip kept, every share rewritten.
void guardarUnRodeo(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    // Prepared once outside the loop: reading the distribution is not part of the time, and every
    // pass saves the same herd.
    const forrax::herds::RodeoEditado r = rodeoGuardado(c);
    for (auto _ : state)
        benchmark::DoNotOptimize(forrax::herds::guardarRodeo(c, r, QDate::currentDate()));
}

void consultasDeGuardar(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    const forrax::herds::RodeoEditado r = rodeoGuardado(c);
    for (auto _ : state) {
        // One transaction per pass, as a save is one unit: the readings deleted below are never
        // committed without their replacements, and the cost of the commit is timed once, not per
        // statement.
        forrax::db::Transaccion t(c);
        c.execute(QStringLiteral("UPDATE rodeos SET descripcion = ?, cabezas = 100 WHERE id = ?"), {r.descripcion, r.id});
        // Deleting before inserting leaves four readings after every pass, so the table does not
        // grow with the number of iterations.
        c.execute(QStringLiteral("DELETE FROM lectura_comederos WHERE id_cor = ?"), {r.id});
        for (const auto& l : r.lecturas)
            c.execute(QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES (?, ?, ?, ?)"),
                      {r.id, l.escenario, l.kgcab, l.porc});
        // Reads the trips and unloads of the whole farm, 3,600 of each, not just those of the herd
        // being saved.
        benchmark::DoNotOptimize(c.query(QStringLiteral("SELECT id, hora, turno, receta, escenario, libre FROM viajes")));
        benchmark::DoNotOptimize(c.query(QStringLiteral("SELECT id_via, id_corral, porc, orden FROM viajes_descarga")));
        // Dereferencing porc needs a share in every row; granja() stores 16.67 in each unload.
        for (const auto& f : r.distribucion)
            c.execute(QStringLiteral("UPDATE viajes_descarga SET porc = ? WHERE id_via = ? AND id_corral = ?"),
                      {*f.porc, f.idVia, r.id});
        t.commit();
    }
}

// No fixed iteration count here, so the reported names are the bare function names that main()
// passes as text; renaming a function means changing both.
BENCHMARK(abrirVentana)->Unit(benchmark::kMillisecond);
BENCHMARK(consultasDeAbrir)->Unit(benchmark::kMillisecond);
BENCHMARK(guardarUnRodeo)->Unit(benchmark::kMillisecond);
BENCHMARK(consultasDeGuardar)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return correrSobreLaGranja(argc, argv,
                               {{"abrirVentana", "consultasDeAbrir", "herd window opening / plain queries", "at most 3x"},
                                {"guardarUnRodeo", "consultasDeGuardar", "herd save / plain queries", "at most 3x"}});
}
