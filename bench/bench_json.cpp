// Reading a week of recorded trips of a large feedlot (about 1 MB of JSON, as a
// tablet sends it: the trips, their loads and their unloads) with the program's
// JSON reader and with nlohmann::json; prints the ratio of the two.
#include <cstdio>
#include <random>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include "util/Json.h"
#include "RatioReporter.h"

namespace {

// Builds a synthetic week of trip records as UTF-8 JSON, then times three readings of that same
// text. Small helpers turn values into JSON fragments, and a seeded generator assembles them into
// trips, loads and unloads. The text is kept for the life of the process, and main asks for it
// before the benchmarks start, so generating it stays out of the timings. The reporter given to
// the run then compares both program readings with nlohmann::json by benchmark name.
constexpr int kDias = 7;
constexpr int kViajesPorDia = 40;
constexpr int kCargasPorViaje = 6;
constexpr int kDescargasPorViaje = 6;

// Quotes the text without escaping it, so it must hold no quote, backslash or control character;
// the fixed lists and formatted numbers passed here meet that. Accented letters go out as raw
// UTF-8, which JSON allows.
QByteArray texto(const QString& t)
{
    return '"' + t.toUtf8() + '"';
}

QByteArray numero(double v, int decimales)
{
    return QByteArray::number(v, 'f', decimales);
}

// Keeps the members in the order given. Values go in as they are, so the caller must already have
// made them valid JSON; an empty list gives {}.
QByteArray objeto(const QList<std::pair<const char*, QByteArray>>& miembros)
{
    QByteArray o = "{";
    for (const auto& [clave, valor] : miembros) {
        // More than the opening brace means a member is already in, so the comma goes before the
        // second and later members and never trails.
        if (o.size() > 1)
            o += ',';
        o += '"' + QByteArray(clave) + "\":" + valor;
    }
    return o + '}';
}

// Three arrays one after the other in one, as the link delivers trips, loads and unloads.
QByteArray semanaDeViajes()
{
    // The fixed seed repeats the same draws on each run of a build. Adding or moving a call to
    // entre shifts the later values, and another standard library may map the generator's output
    // to other numbers.
    std::mt19937 azar(2026);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    const QStringList recetas = {QStringLiteral("Engorde final 3"), QStringLiteral("Recría pesada"),
                                 QStringLiteral("Adaptación días 1-7"), QStringLiteral("Vacas de descarte")};
    // Indexed by load number, so kCargasPorViaje cannot exceed the six names here. The other lists
    // are indexed by draws with written-out bounds, such as entre(0, 2) for three operators, which
    // must follow a change in a list's length.
    const QStringList alimentos = {QStringLiteral("Silo de maíz planta entera"), QStringLiteral("Grano de maíz partido"),
                                   QStringLiteral("Expeller de soja"), QStringLiteral("Núcleo vitamínico-mineral"),
                                   QStringLiteral("Heno de alfalfa"), QStringLiteral("Agua")};
    const QStringList operarios = {QStringLiteral("Juan Pérez"), QStringLiteral("María Gómez"), QStringLiteral("Raúl Díaz")};
    const QStringList categorias = {QStringLiteral("Novillo"), QStringLiteral("Vaquillona"), QStringLiteral("Ternero")};
    const QStringList sucesos = {QString(), QString(), QString(), QStringLiteral("Carga con demora"),
                                 QStringLiteral("Comedero con sobrante")};

    QByteArrayList viajes, cargas, descargas;
    // Runs on across the days, so the 280 trips get ids 18250 to 18529 and id_viaje ties a load or
    // unload to one trip.
    int idViaje = 18250;
    for (int dia = 0; dia < kDias; ++dia) {
        const QString fecha = QDate(2026, 1, 12).addDays(dia).toString(Qt::ISODate);
        for (int v = 0; v < kViajesPorDia; ++v, ++idViaje) {
            const int tablet = entre(1, 4);
            const QByteArray nombreTablet = texto(QStringLiteral("Mixer %1").arg(tablet));
            const QString operario = operarios[entre(0, 2)];
            // Trips start 20 minutes apart from 05:00, the last of the 40 at 18:00. Twelve stamps
            // add at most 72 minutes, to 19:12, so no hour reaches 24 and the date can stay fixed.
            int minuto = 5 * 60 + v * 20;
            // Moves the trip's clock on at each call, and loads and unloads share it, so the
            // unloads come after the loads. The random seconds cannot reverse the order, since the
            // minute grows by at least two.
            auto hora = [&] {
                minuto += entre(2, 6);
                return texto(QStringLiteral("%1 %2:%3:%4").arg(fecha).arg(minuto / 60, 2, 10, QLatin1Char('0'))
                                 .arg(minuto % 60, 2, 10, QLatin1Char('0')).arg(entre(0, 59), 2, 10, QLatin1Char('0')));
            };
            double totalSugerido = 0, totalReal = 0;
            for (int c = 0; c < kCargasPorViaje; ++c) {
                const double sugerido = entre(200, 6000) + entre(0, 9) / 10.0;
                // The factor runs from 0.97 to 1.03, so 1000 kg suggested gives 970 to 1030 kg
                // real.
                const double real = sugerido * (0.97 + entre(0, 60) / 1000.0);
                totalSugerido += sugerido;
                totalReal += real;
                cargas << objeto({{"id_viaje", QByteArray::number(idViaje)}, {"hora", hora()},
                                  {"des_alim", texto(alimentos[c])}, {"operario", texto(operario)},
                                  {"kg_sug", numero(sugerido, 1)}, {"kg_real", numero(real, 1)},
                                  {"id_tablet", QByteArray::number(tablet)}, {"nom_tablet", nombreTablet},
                                  {"id_alim", QByteArray::number(c + 1)}, {"suceso", texto(sucesos[entre(0, 4)])}});
            }
            for (int d = 0; d < kDescargasPorViaje; ++d) {
                // Drawn once because the same number appears in both nom_rodeo and corral.
                const int corral = entre(1, 60);
                // An even share of the load: 12,000 kg over six unloads is 2000 each, and the real
                // weight falls between 95 % and 105 % of it, 1900 to 2100.
                const double sugerido = totalSugerido / kDescargasPorViaje;
                descargas << objeto({{"id_viaje", QByteArray::number(idViaje)}, {"hora", hora()},
                                     {"nom_rodeo", texto(QStringLiteral("Lote %1 - corral %2").arg(entre(100, 999)).arg(corral))},
                                     {"operario", texto(operario)}, {"kg_sug", numero(sugerido, 1)},
                                     {"kg_real", numero(sugerido * (0.95 + entre(0, 100) / 1000.0), 1)},
                                     {"categoria", texto(categorias[entre(0, 2)])}, {"actividad", texto(QStringLiteral("Engorde"))},
                                     {"corral", texto(QStringLiteral("C-%1").arg(corral))},
                                     {"cabezas", QByteArray::number(entre(40, 250))},
                                     {"id_tablet", QByteArray::number(tablet)}, {"nom_tablet", nombreTablet},
                                     {"id_rodeo", QByteArray::number(entre(1, 400))},
                                     {"gps", texto(QStringLiteral("-31.%1,-64.%2").arg(entre(400000, 430000)).arg(entre(180000, 200000)))},
                                     {"suceso", texto(sucesos[entre(0, 4)])}});
            }
            // Written after its loads because it carries their sums. These add unrounded weights,
            // so the last decimal may differ from a sum of the printed ones.
            viajes << objeto({{"id_viaje", QByteArray::number(idViaje)}, {"fecha", texto(fecha)},
                              {"des_receta", texto(recetas[entre(0, 3)])}, {"cab_tot", QByteArray::number(entre(300, 1500))},
                              {"kg_tot_sug", numero(totalSugerido, 1)}, {"kg_tot_real", numero(totalReal, 1)},
                              {"id_receta", QByteArray::number(entre(1, 30))}, {"turno", texto(QStringLiteral("Mañana"))},
                              {"id_prg", QByteArray::number(entre(1, 12))}, {"id_pres", QByteArray::number(entre(1000, 9000))}});
        }
    }
    return "[[" + viajes.join(",\r\n") + "],\r\n[" + cargas.join(",\r\n") + "],\r\n[" + descargas.join(",\r\n") + "]]";
}

const QByteArray& respuesta()
{
    static const QByteArray r = semanaDeViajes();
    return r;
}

// Decodes the UTF-8 before the loop, so an iteration covers parsing the QString and freeing the
// resulting value.
void leerJsonPrograma(benchmark::State& state)
{
    const QString t = QString::fromUtf8(respuesta());
    for (auto _ : state) {
        const forrax::util::JsonValor v = forrax::util::Leer_JSON(t);
        benchmark::DoNotOptimize(v.Count());
    }
    // Counts the UTF-8 size although this reader gets a QString, so the throughput of the three
    // benchmarks has one base.
    state.SetBytesProcessed(state.iterations() * respuesta().size());
}

// What a caller does with a reply as it comes from the network: UTF-8 to text, then the reader.
void leerJsonProgramaDesdeUtf8(benchmark::State& state)
{
    for (auto _ : state) {
        const forrax::util::JsonValor v = forrax::util::Leer_JSON(QString::fromUtf8(respuesta()));
        benchmark::DoNotOptimize(v.Count());
    }
    state.SetBytesProcessed(state.iterations() * respuesta().size());
}

// The parser takes the UTF-8 bytes directly, so the program's reading from UTF-8 is the closer
// like for like.
void leerNlohmann(benchmark::State& state)
{
    const std::string t = respuesta().toStdString();
    for (auto _ : state) {
        const nlohmann::json v = nlohmann::json::parse(t);
        benchmark::DoNotOptimize(v.size());
    }
    state.SetBytesProcessed(state.iterations() * respuesta().size());
}

BENCHMARK(leerJsonPrograma)->Unit(benchmark::kMillisecond);
BENCHMARK(leerJsonProgramaDesdeUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(leerNlohmann)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("reply: %lld bytes\n", static_cast<long long>(respuesta().size()));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These names must match the registered functions. The label's temporary string lives until
    // the call ends, so its c_str() is valid throughout it.
    for (const char* nuestro : {"leerJsonPrograma", "leerJsonProgramaDesdeUtf8"})
        reporter.printRatio(nuestro, "leerNlohmann", (std::string(nuestro) + " / nlohmann::json").c_str(), "at most 1x");
    benchmark::Shutdown();
    return 0;
}
