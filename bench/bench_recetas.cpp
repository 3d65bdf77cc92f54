// The ration list of a large farm (200 rations of 15 lines, a third of them concentrates
// of 6 components), beside one joined query that reads the same rows.
#include <benchmark/benchmark.h>

#include <QDate>

#include "platform/db/Conexion.h"
#include "rations/ListaRecetas.h"

#include "GranjaGenerada.h"

namespace {

// kAlimentos is the last plain id rather than a count: ids start at 2, so there are 299 plain
// feeds, up to 300, and the concentrates are 301 to 340.
constexpr int kRecetas = 200;
constexpr int kLineas = 15;
constexpr int kAlimentos = 300;
constexpr int kConcentrados = 40;  // the feeds after the plain ones
constexpr int kComponentes = 6;

// The farm database, made once for every benchmark of the run.
forrax::db::Conexion& granja()
{
    return granjaGenerada([](forrax::db::Conexion& conexion) {
        for (int a = 2; a <= kAlimentos + kConcentrados; ++a) {
            const bool concentrado = a > kAlimentos;
            conexion.execute(QStringLiteral("INSERT INTO alimentos (id, descripcion, ms, alimento, concentrado, mezcla, "
                                            "sobrante, adicionado) VALUES (?, ?, 0.5, ?, ?, 0, 0, 5)"),
                             {a, QStringLiteral("Alimento %1").arg(a, 3, 10, QLatin1Char('0')), concentrado ? 0 : -1,
                              concentrado ? -1 : 0});
            // One price in force for each feed. The joined query picks it with vigente <> 0, and a
            // second one in force would repeat rows there.
            conexion.execute(QStringLiteral("INSERT INTO precio_x_alimento (id_ali, fecha, id_medida, precio, vigente) "
                                            "VALUES (?, ?, 3, 10.5, -1)"),
                             {a, QDate::currentDate()});
            // Runs for concentrates alone. The remainder keeps the components between 2 and 300,
            // plain feeds already inserted by then: concentrate 301 starts with 2 + 2107 % 299 =
            // 16, then 47. Steps of 31 stay below 299 over six components, so none repeats, and
            // the six equal shares add up to 100.
            for (int c = 0; concentrado && c < kComponentes; ++c)
                conexion.execute(QStringLiteral("INSERT INTO detalle_concentrado (id_con, id_ali, prop, orden, prop_ms) "
                                                "VALUES (?, ?, ?, ?, 0)"),
                                 {a, 2 + (a * 7 + c * 31) % (kAlimentos - 1), 100.0 / kComponentes, c + 1});
        }
        for (int r = 1; r <= kRecetas; ++r) {
            conexion.execute(QStringLiteral("INSERT INTO dietas (id_dieta, descripcion, fecha, ms, nominal, delpro) "
                                            "VALUES (?, ?, ?, -1, 30, 0)"),
                             {r, QStringLiteral("Receta %1").arg(r, 3, 10, QLatin1Char('0')), QDate::currentDate()});
            for (int l = 0; l < kLineas; ++l) {
                // Every third line a concentrate.
                const int alimento = l % 3 == 0 ? kAlimentos + 1 + (r + l) % kConcentrados : 2 + (r * 13 + l * 17) % (kAlimentos - 1);
                conexion.execute(QStringLiteral("INSERT INTO detalle_dieta (id_dieta, id_alim, cantidad, porc, orden, ctc, ptc, "
                                                "no_modif) VALUES (?, ?, 1.5, 6.6, ?, 3, 6.6, 0)"),
                                 {r, alimento, l + 1});
            }
        }
    });
}

void listaDeRecetas(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    for (auto _ : state) {
        // Declared inside the loop, so failures do not pile up from one iteration to the next.
        QVector<forrax::AppError> fallas;
        const auto lista = forrax::rations::Cargar_Recetas(c, fallas);
        benchmark::DoNotOptimize(lista);
    }
}

void consultaUnida(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    for (auto _ : state) {
        // A ration gives 10 rows for its plain lines and 5 * 6 = 30 for its concentrates, 8,000
        // rows in all. The left joins on detalle_concentrado and what hangs from it keep the plain
        // lines, which have no components; inner joins would drop them.
        const forrax::db::Recordset rs = c.query(QStringLiteral(
            "SELECT r.id_dieta, r.descripcion, r.fecha, r.ms, r.nominal, d.id_alim, d.cantidad, d.ctc, a.descripcion, a.ms, "
            "a.concentrado, a.adicionado, p.precio, k.id_ali, k.prop, ka.descripcion, ka.ms, kp.precio "
            "FROM dietas r INNER JOIN detalle_dieta d ON d.id_dieta = r.id_dieta "
            "INNER JOIN alimentos a ON a.id = d.id_alim "
            "LEFT JOIN precio_x_alimento p ON p.id_ali = a.id AND p.vigente <> 0 "
            "LEFT JOIN detalle_concentrado k ON k.id_con = a.id "
            "LEFT JOIN alimentos ka ON ka.id = k.id_ali "
            "LEFT JOIN precio_x_alimento kp ON kp.id_ali = k.id_ali AND kp.vigente <> 0 "
            "ORDER BY r.descripcion, d.orden, k.orden"));
        benchmark::DoNotOptimize(rs);
    }
}

BENCHMARK(listaDeRecetas)->Unit(benchmark::kMillisecond);
BENCHMARK(consultaUnida)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // These names select the two results to compare, and must stay equal to the functions
    // registered above.
    return correrSobreLaGranja(argc, argv, "listaDeRecetas", "consultaUnida", "Cargar_Recetas / one joined query", "at most 2x");
}
