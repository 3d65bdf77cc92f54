// One month of the comparison of prescribed and loaded kilograms, day by day, on a
// large feedlot; beside it, the two plain grouped queries that read the same rows (the
// day's last prescription found by the engine) without putting them together.
//
// The farm has five years recorded: each day two prescriptions sent (the second one
// followed) of 20 planned trips of 8 recipes with 10 feeds each, and 20 trips of 10 loads.
#include <benchmark/benchmark.h>

#include <QDate>

#include "platform/db/Conexion.h"
#include "reports/PrescriptoReal.h"

#include "GranjaGenerada.h"

namespace {

constexpr int kViajesPorDia = 20;
constexpr int kAlimentosPorViaje = 10;
constexpr int kAlimentos = 300;

// A fixed day, so the generated rows and the month that is read are the same in each run.
const QDate kHoy(2026, 12, 1);
const QDate kPrimerDia = kHoy.addYears(-5);
// 1826 days, 2024 being a leap year. Day 0 is 2021-12-01 and the last one, day 1825, is
// 2026-11-30, so there are no rows for kHoy itself.
const int kDias = int(kPrimerDia.daysTo(kHoy));

// Returns SQL text, not a date: `dia` is an expression the engine works out for each row. It goes
// in parentheses because || binds tighter than / in SQLite; without them 'i / 2' would be split
// between the two joins of the text.
QString fechaDelDia(const QString& dia)
{
    return QStringLiteral("date('%1', '+' || (%2) || ' days')").arg(kPrimerDia.toString(Qt::ISODate), dia);
}

// The feed of row `k` of trip `t`.
QString alimento(const QString& t, const QString& k)
{
    return QStringLiteral("printf('Alimento %03d', 2 + ((%1) * 7 + (%2) * 25) % %3)").arg(t, k).arg(kAlimentos - 1);
}

// The order of the statements matters: the trips are made from the rows of prescripcion, their
// feeds from the rows of prescripcion_viajes, and the loads from the rows of lectura_viajes. Moved
// ahead of its source, a statement would insert nothing.
void llenar(forrax::db::Conexion& c)
{
    // Two consecutive ids share a date: i = 4 and i = 5 give prescriptions 5 and 6, both on day 2.
    // The last one of day d therefore has the id 2 * d + 2, which the loaded trips below rely on.
    c.execute(numeros(kDias * 2) + QStringLiteral("INSERT INTO prescripcion (id, fecha, hora) SELECT i + 1, ") +
              fechaDelDia(QStringLiteral("i / 2")) + QStringLiteral(", '05:00' FROM n"));
    // The join has no condition, so each prescription gets all 20 trips. With i % 8, recipes 1 to
    // 4 have three trips a day and recipes 5 to 8 have two.
    c.execute(numeros(kViajesPorDia) +
              QStringLiteral("INSERT INTO prescripcion_viajes (id_prescripcion, id_viaje, descripcion, fecha, turno, "
                             "escenario, id_escenario, kilos) SELECT p.id, n.i + 1, 'Receta ' || (1 + n.i % 8), "
                             "p.fecha, 'Mañana', 'Verano', 1 + n.i % 2, 5000 FROM prescripcion p, n"));
    c.execute(numeros(kAlimentosPorViaje) +
              QStringLiteral("INSERT INTO prescripcion_detalle_alimentos (id_prescripcion, id_viaje, id_alimento, "
                             "alimento, porc, kilos) SELECT pv.id_prescripcion, pv.id_viaje, 0, ") +
              alimento(QStringLiteral("pv.id_viaje"), QStringLiteral("n.i")) +
              QStringLiteral(", 10, 500 FROM prescripcion_viajes pv, n"));
    // Each loaded trip points at its plan. For i = 45 the day is 45 / 20 = 2, id_prg is 1 + 45 %
    // 20 = 6 and id_pres is 2 + 2 * 2 = 6, the second prescription of day 2. The recipe uses the
    // same % 8 as the planned trip, so both sides carry the same name.
    c.execute(numeros(kDias * kViajesPorDia) +
              QStringLiteral("INSERT INTO lectura_viajes (id, turno, id_receta, des_receta, fecha, cab_tot, kg_tot_sug, "
                             "kg_tot_real, id_prg, id_pres, Kg_Tot_Pres) SELECT i + 1, 1, 1, "
                             "'Receta ' || (1 + (i % %1) % 8), ")
                  .arg(kViajesPorDia) +
              fechaDelDia(QStringLiteral("i / %1").arg(kViajesPorDia)) +
              QStringLiteral(", 480, 5000, 4950, 1 + i % %1, 2 + 2 * (i / %1), 5000 FROM n").arg(kViajesPorDia));
    // id_prg takes the place that id_viaje has in the plan, so a load gets the same feed text as
    // the planned row with the same trip and n.i. The real kilos go from 480 to 525 against 500
    // prescribed.
    c.execute(numeros(kAlimentosPorViaje) +
              QStringLiteral("INSERT INTO lectura_carga (id_viaje, id_alim, descripcion, reservado, kg_sug, kg_real, "
                             "Kg_Prescriptos) SELECT v.id, 0, ") +
              alimento(QStringLiteral("v.id_prg"), QStringLiteral("n.i")) +
              QStringLiteral(", 0, 500, 480 + n.i * 5, 500 FROM lectura_viajes v, n"));
}

forrax::db::Conexion& granja()
{
    return granjaGenerada(llenar);
}

const QDate kDesde = kHoy.addMonths(-1);
// The last day with rows. The month is 2026-11-01 to 2026-11-30, both included: 30 days with 200
// loads each.
const QDate kHasta = kHoy.addDays(-1);

void prescriptoRealPorDia(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    for (auto _ : state) {
        const auto filas = forrax::reports::prescriptoVsReal(c, {.desde = kDesde, .hasta = kHasta, .receta = {},
                                                                 .porFecha = true});
        benchmark::DoNotOptimize(filas.size());
    }
}

// The same rows read by two grouped queries, as they come.
void consultasAgrupadas(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    for (auto _ : state) {
        QVector<QVariantList> filas;
        // Both queries are issued while the list is built, before the first row is read. The
        // elements of such a list are const, so the loop takes each Recordset by value to be able
        // to move it. The upper limit is the day after kHasta with <, which keeps the whole last
        // day in.
        for (forrax::db::Recordset rs :
             {c.query(QStringLiteral("SELECT p.fecha, pv.descripcion, d.alimento, SUM(d.kilos) FROM prescripcion p "
                                     "JOIN prescripcion_viajes pv ON pv.id_prescripcion = p.id "
                                     "JOIN prescripcion_detalle_alimentos d ON d.id_prescripcion = pv.id_prescripcion "
                                     "AND d.id_viaje = pv.id_viaje WHERE p.id IN (SELECT MAX(id) FROM prescripcion "
                                     "WHERE fecha >= ? AND fecha < ? GROUP BY fecha) "
                                     "GROUP BY p.fecha, pv.descripcion, d.alimento"),
                      {kDesde, kHasta.addDays(1)}),
              c.query(QStringLiteral("SELECT v.fecha, v.des_receta, l.descripcion, SUM(l.kg_real) FROM lectura_viajes v "
                                     "JOIN lectura_carga l ON l.id_viaje = v.id WHERE v.fecha >= ? AND v.fecha < ? "
                                     "GROUP BY v.fecha, v.des_receta, l.descripcion"),
                      {kDesde, kHasta.addDays(1)})})
            for (; !rs.eof(); rs.MoveNext())
                filas.append({rs[0], rs[1], rs[2], rs[3]});
        benchmark::DoNotOptimize(filas.size());
    }
}

BENCHMARK(prescriptoRealPorDia)->Unit(benchmark::kMillisecond);
BENCHMARK(consultasAgrupadas)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The two names are those the benchmarks are registered under above; a function renamed there
    // has to be renamed here too.
    return correrSobreLaGranja(argc, argv, "prescriptoRealPorDia", "consultasAgrupadas",
                               "prescribed against real, a month by day / grouped queries", "at most 2x");
}
