// The stock of one feed on five years of loading of a large feedlot (20 trips a day,
// 12 feeds a trip), beside one aggregate query that sums the same kilograms loaded; and
// the feed catalogue of its 300 feeds, each with its price and stock.
#include <benchmark/benchmark.h>

#include <QDate>

#include "feeds/CatalogoAlimentos.h"
#include "feeds/Comprobar_Stock.h"
#include "platform/db/Conexion.h"

#include "GranjaGenerada.h"

namespace {

// Some 1,826 days of 20 trips make about 36,500 trips and 438,000 loads.
constexpr int kAnios = 5;
constexpr int kViajesPorDia = 20;
constexpr int kAlimentosPorViaje = 12;
constexpr int kAlimentos = 300;
// Must be one of the feeds made below, from 2 to kAlimentos.
constexpr qint64 kAlimentoMedido = 7;

// The farm database, made once for every benchmark of the run.
forrax::db::Conexion& granja()
{
    return granjaGenerada([](forrax::db::Conexion& conexion) {
        for (int a = 2; a <= kAlimentos; ++a) {
            // The number is padded to three digits, as in "Alimento 007", so names sort in id
            // order.
            conexion.execute(QStringLiteral("INSERT INTO alimentos (id, descripcion, ms, alimento, concentrado, mezcla, sobrante) "
                                            "VALUES (?, ?, 0.5, -1, 0, 0, 0)"),
                             {a, QStringLiteral("Alimento %1").arg(a, 3, 10, QLatin1Char('0'))});
            conexion.execute(QStringLiteral("INSERT INTO precio_x_alimento (id_ali, fecha, id_medida, precio, vigente) "
                                            "VALUES (?, ?, 3, 10.5, -1)"),
                             {a, QDate::currentDate()});
        }
        const QString viaje = QStringLiteral("INSERT INTO lectura_viajes (id, turno, id_receta, fecha, kg_tot_real) VALUES (?, ?, ?, ?, ?)");
        const QString carga = QStringLiteral("INSERT INTO lectura_carga (id_viaje, id_alim, kg_real) VALUES (?, ?, ?)");
        const QDate inicio = QDate::currentDate().addYears(-kAnios);
        qint64 id = 0;
        // Starts five years back and stops at yesterday, today being left out.
        for (QDate dia = inicio; dia < QDate::currentDate(); dia = dia.addDays(1))
            for (int v = 0; v < kViajesPorDia; ++v) {
                // The trip id is counted here instead of left to the database, so the loads below
                // can use it directly.
                conexion.execute(viaje, {++id, 1 + v % 3, 1 + v % 8, dia, 6000.0});
                // Steps of 25 over 300 feeds give a trip twelve different ones: trip 1 loads 8,
                // 33, up to 283. A thirteenth would repeat the first. Feed 7 comes up once in
                // every 25 trips, first in trip 8 with a = 10: 56 + 250 = 306, which leaves 6,
                // plus 1. That is about 1,460 loads to sum.
                for (int a = 0; a < kAlimentosPorViaje; ++a)
                    conexion.execute(carga, {id, 1 + (id * 7 + a * 25) % kAlimentos, 500.0 + a});
            }
    });
}

void stockDeUnAlimento(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    for (auto _ : state) {
        const auto r = forrax::feeds::Comprobar_Stock(c, forrax::feeds::ModoStock::Alimento, kAlimentoMedido, false);
        benchmark::DoNotOptimize(r);
    }
}

void sumaDirecta(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    for (auto _ : state) {
        // The join counts a load only if its trip exists, and SUM over no rows would give null,
        // not 0.
        const QVariant kilos = c.scalar(QStringLiteral("SELECT SUM(d.kg_real) FROM lectura_carga d, lectura_viajes p "
                                                       "WHERE p.id = d.id_viaje AND d.id_alim = ?"),
                                        {kAlimentoMedido});
        benchmark::DoNotOptimize(kilos);
    }
}

// Timed on its own: it has no plain counterpart and main() compares only the other two.
void catalogoDeAlimentos(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    for (auto _ : state) {
        const auto lista = forrax::feeds::Cargar_Alimentos(c, false);
        benchmark::DoNotOptimize(lista);
    }
}

BENCHMARK(catalogoDeAlimentos)->Unit(benchmark::kMillisecond);
BENCHMARK(stockDeUnAlimento)->Unit(benchmark::kMillisecond);
BENCHMARK(sumaDirecta)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return correrSobreLaGranja(argc, argv, "stockDeUnAlimento", "sumaDirecta", "Comprobar_Stock / aggregate query",
                               "at most 1.5x, under 50 ms");
}
