// The start screen's stock alarm (the projection of every feed of the latest
// prescription, with each feed's stock) on five years of a large feedlot (50 trips a
// day, 8 feeds a trip, 80 feeds and 4 concentrates, a prescription a week, monthly
// purchases), beside the plain grouped queries that compute the same consumption and
// stock; the time a tick of the main window's clock holds the screen now that the alarm
// is worked out on its own thread, beside the alarm worked out and listed on the screen
// thread as it was before; and the ledger of one feed over a year with its consumption
// (about 18,000 loads).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>

#include "core/Empresa.h"
#include "platform/db/Conexion.h"
#include "platform/ui/grid/ReportGrid.h"
#include "shell/Barras.h"
#include "stock/CalculoAlarma.h"
#include "stock/GrillaAlarma.h"
#include "stock/GrillaLibro.h"
#include "stock/LibroStock.h"
#include "stock/ProyeccionStock.h"

#include "GranjaGenerada.h"

namespace {

constexpr int kAnios = 5;
constexpr int kViajesPorDia = 50;
constexpr int kAlimentosPorViaje = 8;
constexpr int kAlimentos = 80;        // ids 2 to 81
constexpr int kConcentrados = 4;      // ids 90 to 93, three components each
constexpr qint64 kPrimerConcentrado = 90;
constexpr qint64 kMaiz = 2;           // in every trip

const QDate kHoy = QDate::currentDate();

// The feed of the load `a` of trip `id`: the maize first, then the others spread.
qint64 alimentoDe(qint64 id, int a)
{
    if (a == 0)
        return kMaiz;
    if (a == 1)
        return kPrimerConcentrado + id % kConcentrados;
    return 3 + (id * 7 + a * 13) % (kAlimentos - 1);
}

void alimentos(forrax::db::Conexion& c)
{
    const QString alimento = QStringLiteral("INSERT INTO alimentos (id, descripcion, ms, alimento, concentrado, mezcla, sobrante) "
                                            "VALUES (?, ?, 0.5, ?, ?, 0, 0)");
    for (int a = kMaiz; a < kMaiz + kAlimentos; ++a)
        c.execute(alimento, {a, QStringLiteral("Alimento %1").arg(a, 3, 10, QLatin1Char('0')), -1, 0});
    for (qint64 k = kPrimerConcentrado; k < kPrimerConcentrado + kConcentrados; ++k)
        c.execute(alimento, {k, QStringLiteral("Concentrado %1").arg(k), 0, -1});
    c.execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (1, 'Invierno'), (2, 'Verano')"));
}

// A purchase of every feed at the start of each month, and a count that takes some out.
void vales(forrax::db::Conexion& c)
{
    const QString vale = QStringLiteral("INSERT INTO Movimientos_Stock (id, Descripcion, N_Operacion, Fecha, Ingreso, Egreso, "
                                        "Compra, Produccion, Recuento, TotKg, TotPre) VALUES (?, 'Compra', ?, ?, ?, ?, ?, 0, ?, '', '')");
    const QString linea = QStringLiteral("INSERT INTO detalle_Movimiento_Stock (id, Id_Alim, Cantidad, Precio_Uni, Total, Nombre) "
                                         "VALUES (?, ?, ?, 2.5, ?, 'Alimento')");
    qint64 id = 0;
    for (QDate mes = kHoy.addYears(-kAnios); mes < kHoy; mes = mes.addMonths(1)) {
        c.execute(vale, {++id, QString::number(id), mes, -1, 0, -1, 0});
        for (int a = kMaiz; a < kMaiz + kAlimentos; ++a)
            c.execute(linea, {id, a, 40000.0, 100000.0});
        c.execute(vale, {++id, QString::number(id), mes.addDays(15), 0, -1, 0, -1});
        c.execute(linea, {id, kMaiz + id % kAlimentos, 500.0, 1250.0});
    }
}

// A prescription a week: every trip of the day planned, half in each scenario.
void prescripciones(forrax::db::Conexion& c)
{
    const QString viaje = QStringLiteral("INSERT INTO prescripcion_viajes (id_prescripcion, id_viaje, descripcion, id_escenario, kilos) "
                                         "VALUES (?, ?, ?, ?, 6000)");
    const QString alimento = QStringLiteral("INSERT INTO prescripcion_detalle_alimentos (id_prescripcion, id_viaje, id_alimento, "
                                            "alimento, porc, kilos) VALUES (?, ?, ?, ?, 0, ?)");
    qint64 id = 0;
    for (QDate dia = kHoy.addYears(-kAnios); dia < kHoy; dia = dia.addDays(7)) {
        c.execute(QStringLiteral("INSERT INTO prescripcion (id, fecha, precio_leche) VALUES (?, ?, 0)"), {++id, dia});
        for (int v = 1; v <= kViajesPorDia; ++v) {
            c.execute(viaje, {id, v, QStringLiteral("Receta %1").arg(v % 8), 1 + v % 2});
            for (int a = 0; a < kAlimentosPorViaje; ++a) {
                const qint64 feed = alimentoDe(v, a);
                c.execute(alimento, {id, v, feed, QStringLiteral("Alimento %1").arg(feed), 700.0 + a});
            }
        }
        for (qint64 k = kPrimerConcentrado; k < kPrimerConcentrado + kConcentrados; ++k)
            for (int n = 0; n < 3; ++n) {
                const qint64 componente = kMaiz + 1 + (k + n) % (kAlimentos - 1);
                c.execute(QStringLiteral("INSERT INTO prescripcion_detalle_concentrado (id_prescripcion, id_con, id_ali, prop, orden) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {id, k, componente, n == 0 ? 50.0 : 25.0, n + 1});
            }
        for (int a = kMaiz; a < kMaiz + kAlimentos; ++a)
            c.execute(QStringLiteral("INSERT INTO prescripcion_alimentos (id_prescripcion, id_alim, nombre, tipo, precio, ms) "
                                     "VALUES (?, ?, ?, 'Alimento', 2.5, 0.5)"),
                      {id, a, QStringLiteral("Alimento %1").arg(a)});
    }
}

void viajes(forrax::db::Conexion& c)
{
    const QString viaje = QStringLiteral("INSERT INTO lectura_viajes (id, turno, id_receta, des_receta, fecha, kg_tot_real) "
                                         "VALUES (?, ?, ?, 'Receta', ?, 6000)");
    const QString carga = QStringLiteral("INSERT INTO lectura_carga (id_viaje, id_alim, descripcion, kg_sug, kg_real, hora) "
                                         "VALUES (?, ?, 'Alimento', 750, ?, ?)");
    qint64 id = 0;
    for (QDate dia = kHoy.addYears(-kAnios); dia < kHoy; dia = dia.addDays(1))
        for (int v = 0; v < kViajesPorDia; ++v) {
            c.execute(viaje, {++id, 1 + v % 3, 1 + v % 8, dia});
            for (int a = 0; a < kAlimentosPorViaje; ++a)
                c.execute(carga, {id, alimentoDe(id, a), 740.0 + a, QTime(5 + v / 4, a * 5)});
        }
}

forrax::db::Conexion& granja()
{
    return granjaGenerada([](forrax::db::Conexion& c) {
        alimentos(c);
        vales(c);
        prescripciones(c);
        viajes(c);
    });
}

void alarmaDeStock(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    const forrax::core::Empresa empresa;
    for (auto _ : state) {
        const auto filas = forrax::stock::alarmaDeStock(c, empresa).filas;
        benchmark::DoNotOptimize(filas);
    }
}

// What the screen thread was held for at a tick before: the alarm worked out on it and listed.
void alarmaEnLaPantalla(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    const forrax::core::Empresa empresa;
    forrax::ui::ReportGrid lista;
    for (auto _ : state) {
        forrax::stock::llenarAlarmaStock(lista, forrax::stock::alarmaDeStock(c, empresa).filas);
        benchmark::DoNotOptimize(forrax::shell::datosReales(c));
    }
}

// What the screen thread is held for at a tick now: the alarm started on its thread and the
// status bar's date of the real data, then, when the rows come back, the list filled. The
// wait between, in which the screen serves the user, is left out of the time and counted
// apart ("calculo_ms": from the tick to the list filled).
void tickDeAlarma(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    const forrax::core::Empresa empresa;
    forrax::ui::ReportGrid lista;
    forrax::stock::CalculoAlarma calculo;
    QEventLoop espera;
    QElapsedTimer reloj;
    qint64 retenido = 0;
    QObject::connect(&calculo, &forrax::stock::CalculoAlarma::terminado, [&](const forrax::stock::ResultadoAlarma& r) {
        QElapsedTimer llenado;
        llenado.start();
        forrax::stock::llenarAlarmaStock(lista, r.filas);
        retenido += llenado.nsecsElapsed();
        espera.quit();
    });
    double calculoTotal = 0;
    for (auto _ : state) {
        reloj.start();
        calculo.iniciar(c.settings(), empresa);
        benchmark::DoNotOptimize(forrax::shell::datosReales(c));
        retenido = reloj.nsecsElapsed();
        espera.exec();
        calculoTotal += double(reloj.nsecsElapsed()) / 1e6;
        state.SetIterationTime(double(retenido) / 1e9);
    }
    state.counters["calculo_ms"] = benchmark::Counter(calculoTotal, benchmark::Counter::kAvgIterations);
}

// The same consumption and stock from the grouped queries alone, nothing projected.
void consultasAgrupadas(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    for (auto _ : state) {
        const QVariant ultima = c.scalar(QStringLiteral("SELECT MAX(id) FROM prescripcion"));
        const auto consumo = c.query(QStringLiteral("SELECT d.alimento, SUM(d.kilos), d.id_alimento FROM prescripcion_detalle_alimentos d, "
                                                    "prescripcion_viajes v WHERE d.id_prescripcion = v.id_prescripcion AND "
                                                    "d.id_viaje = v.id_viaje AND d.id_prescripcion = ? AND v.id_escenario = 1 "
                                                    "GROUP BY d.alimento, d.id_alimento ORDER BY d.alimento"),
                                     {ultima});
        const QString vales = QStringLiteral("SELECT d.id_alim, SUM(d.Cantidad) FROM Movimientos_Stock m, detalle_Movimiento_Stock d "
                                             "WHERE m.id = d.id AND m.%1 <> 0 GROUP BY d.id_alim");
        const auto entradas = c.query(vales.arg(QStringLiteral("Ingreso")));
        const auto salidas = c.query(vales.arg(QStringLiteral("Egreso")));
        const auto cargado = c.query(QStringLiteral("SELECT d.id_alim, SUM(d.kg_real) FROM lectura_carga d, lectura_viajes p "
                                                    "WHERE p.id = d.id_viaje GROUP BY d.id_alim"));
        benchmark::DoNotOptimize(consumo);
        benchmark::DoNotOptimize(entradas);
        benchmark::DoNotOptimize(salidas);
        benchmark::DoNotOptimize(cargado);
    }
}

// The ledger of the maize over the last year with its consumption, every cell as the grid shows it.
void libroDeUnAlimento(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    std::size_t filas = 0;
    for (auto _ : state) {
        const auto libro = forrax::stock::Cargar(c, {kHoy.addYears(-1), kHoy, kMaiz, true});
        filas = std::size_t(libro.filas.size());
        for (const forrax::stock::FilaLibro& f : libro.filas)
            benchmark::DoNotOptimize(forrax::stock::celdasLibro(f, true));
    }
    state.counters["filas"] = double(filas);
}

BENCHMARK(alarmaDeStock)->Unit(benchmark::kMillisecond);
BENCHMARK(consultasAgrupadas)->Unit(benchmark::kMillisecond);
BENCHMARK(alarmaEnLaPantalla)->Unit(benchmark::kMillisecond);
BENCHMARK(tickDeAlarma)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(libroDeUnAlimento)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return correrSobreLaGranja(
        argc, argv,
        {{"alarmaDeStock", "consultasAgrupadas", "stock alarm / grouped queries",
          "within 1.5x and under 200 ms; the ledger of a year under 1 s"},
         {"tickDeAlarma/manual_time", "alarmaEnLaPantalla", "screen held by a tick / alarm worked out on the screen", "well under 1x"}},
        [](const RatioReporter& r) { r.printTime("tickDeAlarma/manual_time", "screen held by a tick of the clock", "under 50 ms"); });
}
