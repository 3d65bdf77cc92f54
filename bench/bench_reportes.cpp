// The feeding reports on the generated five-year farm, each beside plain grouped queries
// that read the same rows and sum them, nothing matched, scored or picked: a month of
// missing trips, a month of prescribed against real by day, a month of consumption of
// all 200 herds, and the start screen's week (the operators' scores with the daily
// comparison, and the prescribed-against-real chart). Each report must send as many
// statements for a month as for a week: one that grows with the days is refused before
// it is timed. Then the main window with its start-screen panels on, shown on the farm
// and on an empty database: the week is read after the window shows, so the five years
// must not delay it.
#include <memory>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTimer>

#include "core/Globales.h"
#include "platform/db/Conexion.h"
#include "reports/ConsumoRodeos.h"
#include "reports/GraficosInicio.h"
#include "reports/PrescriptoReal.h"
#include "reports/PuntajeOperarios.h"
#include "reports/ViajesFaltantes.h"
#include "schema/CrearBase.h"
#include "shell/MdiPrincipal.h"
#include "stock/CalculoAlarma.h"
#include "support/ScriptedDialogs.h"

#include "GranjaConLecturas.h"

namespace {

using forrax::db::Conexion;
using namespace granja_lecturas;

constexpr int kLineasPorViaje = 10;

// What each planned trip of every prescription loads, feed by feed.
void llenarDetallePrescripciones(Conexion& c)
{
    c.execute(numeros(kLineasPorViaje)
        + QStringLiteral("INSERT INTO prescripcion_detalle_alimentos (id_prescripcion, id_viaje, id_alimento, "
                         "alimento, porc, kilos) SELECT pv.id_prescripcion, pv.id_viaje, 2 + n.i * 25, "
                         "printf('Alimento %03d', 2 + n.i * 25), 10, 600 FROM prescripcion_viajes pv, n"));
}

Conexion& granjaCompleta()
{
    return granjaGenerada([](Conexion& c) {
        llenarCatalogos(c);
        llenarPrescripciones(c);
        llenarLecturas(c);
        llenarDetallePrescripciones(c);
    });
}

// The week that ends the day before the farm's "today", its latest recorded day.
const forrax::reports::SemanaInicio kSemana = forrax::reports::semanaInicio(kHoy);

void semanaDeInicio(benchmark::State& state)
{
    Conexion& c = granjaCompleta();
    const auto puntajes = forrax::reports::puntajesOperarios(c, kSemana);
    if (puntajes.size() != kOperarios || puntajes.first().cargas == 0
        || forrax::reports::comparativoSemana(c, kSemana).last().descarga == 0)
        state.SkipWithError("the week read nothing");
    for (auto _ : state) {
        benchmark::DoNotOptimize(forrax::reports::puntajesOperarios(c, kSemana).size());
        benchmark::DoNotOptimize(forrax::reports::comparativoSemana(c, kSemana).size());
    }
}

// A plain grouped query over the week: the rows it gives.
int agrupado(Conexion& c, const QString& sql)
{
    return c.query(sql, { kSemana.desde, kSemana.hasta }).RecordCount();
}

const QString kCargasPorDia
    = QStringLiteral("SELECT v.fecha, SUM(l.kg_real) FROM lectura_viajes v JOIN lectura_carga l ON l.id_viaje = v.id "
                     "WHERE v.fecha BETWEEN ? AND ? GROUP BY v.fecha");

// The week's loads summed per operator and per day, its unloads per day.
void semanaDirecta(benchmark::State& state)
{
    Conexion& c = granjaCompleta();
    for (auto _ : state) {
        benchmark::DoNotOptimize(agrupado(c,
            QStringLiteral("SELECT u.id, u.nombre, u.apellido, COUNT(l.kg_real), SUM(l.kg_sug - l.kg_real) "
                           "FROM usuario u LEFT JOIN (lectura_carga l JOIN lectura_viajes v ON v.id = l.id_viaje "
                           "AND v.fecha BETWEEN ? AND ?) ON l.operario = u.id WHERE u.operario = -1 "
                           "GROUP BY u.id, u.nombre, u.apellido")));
        benchmark::DoNotOptimize(agrupado(c,
            QStringLiteral("SELECT v.fecha, SUM(v.kg_tot_pres) FROM lectura_viajes v "
                           "WHERE v.fecha BETWEEN ? AND ? GROUP BY v.fecha")));
        benchmark::DoNotOptimize(agrupado(c, kCargasPorDia));
        benchmark::DoNotOptimize(agrupado(c,
            QStringLiteral("SELECT v.fecha, SUM(d.kg_real) FROM lectura_viajes v JOIN "
                           "lectura_descarga d ON d.id_viaje = v.id "
                           "WHERE v.fecha BETWEEN ? AND ? GROUP BY v.fecha")));
    }
}

void prescriptoRealDeInicio(benchmark::State& state)
{
    Conexion& c = granjaCompleta();
    const auto dias = forrax::reports::prescriptoRealSemana(c, kSemana);
    if (dias.first().prescripto == 0 || dias.last().carga == 0)
        state.SkipWithError("the week read nothing");
    for (auto _ : state)
        benchmark::DoNotOptimize(forrax::reports::prescriptoRealSemana(c, kSemana).size());
}

// The week's prescriptions summed per day and scenario, its loads per day.
void prescriptoRealDirecto(benchmark::State& state)
{
    Conexion& c = granjaCompleta();
    for (auto _ : state) {
        benchmark::DoNotOptimize(agrupado(c,
            QStringLiteral(
                "SELECT p.fecha, pv.id_escenario, SUM(d.kilos) FROM prescripcion p JOIN prescripcion_viajes pv "
                "ON pv.id_prescripcion = p.id JOIN prescripcion_detalle_alimentos d "
                "ON d.id_prescripcion = pv.id_prescripcion AND d.id_viaje = pv.id_viaje "
                "WHERE p.fecha BETWEEN ? AND ? GROUP BY p.fecha, pv.id_escenario")));
        benchmark::DoNotOptimize(agrupado(c, kCargasPorDia));
    }
}

// The month that ends the day before the farm's "today", and its first week.
const QDate kHasta = kHoy.addDays(-1);
const QDate kDesde = kHoy.addMonths(-1);
const QDate kFinPrimeraSemana = kDesde.addDays(6);

// Refuses a report whose statements grow with the days it covers: `leer(hasta)` reads
// from kDesde to `hasta` once for a week and once for the month.
template <typename Lectura> bool mismasSentencias(benchmark::State& state, Conexion& c, Lectura leer)
{
    const auto sentencias = [&](const QDate& hasta) {
        const quint64 antes = c.sentenciasEnviadas();
        leer(hasta);
        return c.sentenciasEnviadas() - antes;
    };
    const quint64 semana = sentencias(kFinPrimeraSemana);
    const quint64 mes = sentencias(kHasta);
    state.counters["sentencias"] = double(mes);
    if (semana == mes)
        return true;
    state.SkipWithError("the report sends more statements for a month than for a week");
    return false;
}

// Plain grouped queries over the month: every value of every row they give, read by
// position.
qsizetype filasAgrupadas(Conexion& c, std::initializer_list<QString> consultas)
{
    qsizetype filas = 0;
    for (const QString& sql : consultas)
        for (forrax::db::Cursor rs = c.stream(sql, { kDesde, kHasta.addDays(1) }); rs.next(); ++filas)
            for (int i = 0; i < rs.fieldCount(); ++i)
                benchmark::DoNotOptimize(rs.value(i));
    return filas;
}

// Times plain grouped queries over the month.
void consultasDelMes(benchmark::State& state, std::initializer_list<QString> consultas)
{
    Conexion& c = granjaCompleta();
    for (auto _ : state)
        benchmark::DoNotOptimize(filasAgrupadas(c, consultas));
}

// Times the report `leer` over the month, once it sent as many statements for the month as
// for a week and `leyo` found what it read for the month not empty.
template <typename Lectura, typename Leyo> void informeDelMes(benchmark::State& state, Lectura leer, Leyo leyo)
{
    if (!mismasSentencias(state, granjaCompleta(), leer))
        return;
    if (!leyo(leer(kHasta)))
        return state.SkipWithError("the month read nothing");
    for (auto _ : state)
        benchmark::DoNotOptimize(leer(kHasta));
}

void faltantesDelMes(benchmark::State& state)
{
    informeDelMes(
        state,
        [](const QDate& hasta) {
            return forrax::reports::viajesFaltantes(granjaCompleta(), { .desde = kDesde, .hasta = hasta });
        },
        [](const auto& dias) { return dias.last().kgCarga != 0; });
}

// The planned trips of the prescriptions the month's trips followed, and what the trips
// loaded and unloaded, each grouped by day and planned trip.
void faltantesAgrupados(benchmark::State& state)
{
    consultasDelMes(state,
        { QStringLiteral("SELECT p.id_prescripcion, p.id_viaje, p.kilos FROM prescripcion_viajes p WHERE "
                         "p.id_prescripcion IN (SELECT id_pres FROM lectura_viajes WHERE fecha >= ? AND fecha < ?)"),
            QStringLiteral("SELECT v.fecha, v.id_pres, v.id_prg, SUM(l.kg_real) FROM lectura_viajes v JOIN "
                           "lectura_carga l ON l.id_viaje = v.id WHERE v.fecha >= ? AND v.fecha < ? "
                           "GROUP BY v.fecha, v.id_pres, v.id_prg"),
            QStringLiteral("SELECT v.fecha, v.id_pres, v.id_prg, SUM(d.kg_real) FROM lectura_viajes v JOIN "
                           "lectura_descarga d ON d.id_viaje = v.id WHERE v.fecha >= ? AND v.fecha < ? "
                           "GROUP BY v.fecha, v.id_pres, v.id_prg") });
}

void prescriptoRealDelMes(benchmark::State& state)
{
    informeDelMes(
        state,
        [](const QDate& hasta) {
            return forrax::reports::leerPrescriptoVsReal(
                granjaCompleta(), { .desde = kDesde, .hasta = hasta, .receta = {}, .porFecha = true });
        },
        [](const auto& leido) { return !leido.filas.isEmpty(); });
}

// The month's last prescription of each day summed per recipe and feed, and its loads.
void prescriptoRealAgrupado(benchmark::State& state)
{
    consultasDelMes(state,
        { QStringLiteral("SELECT p.fecha, pv.descripcion, d.alimento, SUM(d.kilos) FROM prescripcion p "
                         "JOIN prescripcion_viajes pv ON pv.id_prescripcion = p.id "
                         "JOIN prescripcion_detalle_alimentos d ON d.id_prescripcion = pv.id_prescripcion "
                         "AND d.id_viaje = pv.id_viaje WHERE p.id IN (SELECT MAX(id) FROM prescripcion "
                         "WHERE fecha >= ? AND fecha < ? GROUP BY fecha) "
                         "GROUP BY p.fecha, pv.descripcion, d.alimento"),
            QStringLiteral("SELECT v.fecha, v.des_receta, l.descripcion, SUM(l.kg_real) FROM lectura_viajes v "
                           "JOIN lectura_carga l ON l.id_viaje = v.id WHERE v.fecha >= ? AND v.fecha < ? "
                           "GROUP BY v.fecha, v.des_receta, l.descripcion") });
}

void consumoDelMes(benchmark::State& state)
{
    const QStringList rodeos = forrax::reports::rodeosConDescargas(granjaCompleta());
    informeDelMes(
        state,
        [&rodeos](const QDate& hasta) {
            return forrax::reports::leerConsumo(
                granjaCompleta(), { .rodeos = rodeos, .desde = kDesde, .hasta = hasta });
        },
        [&rodeos](const auto& consumo) { return rodeos.size() == kRodeos && consumo.rodeos.size() == kRodeos; });
}

// What every herd received of each feed on each day, the loads of its trips summed.
void consumoAgrupado(benchmark::State& state)
{
    consultasDelMes(state,
        { QStringLiteral("SELECT d.descripcion, v.fecha, l.descripcion, SUM(l.kg_real), MAX(d.cabezas) "
                         "FROM lectura_viajes v JOIN lectura_carga l ON l.id_viaje = v.id JOIN lectura_descarga d "
                         "ON d.id_viaje = v.id WHERE v.fecha >= ? AND v.fecha < ? "
                         "GROUP BY d.descripcion, v.fecha, l.descripcion") });
}

// A database with the program's schema and nothing recorded.
QString baseVacia()
{
    static QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("vacia.db"));
    if (!QFile::exists(ruta)) {
        forrax::db::ConnectionSettings s;
        s.path = ruta;
        s.createIfMissing = true;
        Conexion c;
        c.open(s);
        forrax::schema::crearBase(c);
    }
    return ruta;
}

// The program's connection on the database at `ruta`, as after a login, with the scores
// and the chart panels on.
void abrirComoPrograma(const QString& ruta)
{
    static QTemporaryDir carpeta;
    forrax::core::Globales& g = forrax::core::globales();
    g.carpeta = carpeta.path();
    g.configuracion = {};
    g.Ruta_BD = ruta;
    g.login = {};
    g.login.Tipo_Usuario = 1;
    forrax::schema::abrirBase(g.conexion, g.configuracion.ajustes(ruta, {}), false);
    g.conexion.execute(QStringLiteral("UPDATE mi_empresa SET mostrar_puntaje_op = -1, mostrar_alarma_grafico = -1"));
}

// From creating the main window to its first painting done; the stock alarm it starts on
// its own thread is waited for out of the timing.
void ventanaPrincipal(benchmark::State& state, const QString& ruta)
{
    forrax::test::ScriptedDialogs dialogs;
    abrirComoPrograma(ruta);
    const auto mostrar = [] {
        auto w = std::make_unique<forrax::shell::MdiPrincipal>();
        w->T2->stop();
        w->show();
        QCoreApplication::processEvents();
        return w;
    };
    // The first window of the process loads fonts and styles once, whichever side runs first.
    mostrar()->CalculoAlarma->esperar();
    for (auto _ : state) {
        auto w = mostrar();
        state.PauseTiming();
        w->CalculoAlarma->esperar();
        w.reset();
        state.ResumeTiming();
    }
    forrax::core::globales().conexion.close();
}

void ventanaSobreLaGranja(benchmark::State& state)
{
    ventanaPrincipal(state, granjaCompleta().settings().path);
}

// The farm is made first, so that both sides run in a process of the same size.
void ventanaVacia(benchmark::State& state)
{
    granjaCompleta();
    ventanaPrincipal(state, baseVacia());
}

BENCHMARK(faltantesDelMes)->Unit(benchmark::kMillisecond);
BENCHMARK(faltantesAgrupados)->Unit(benchmark::kMillisecond);
BENCHMARK(prescriptoRealDelMes)->Unit(benchmark::kMillisecond);
BENCHMARK(prescriptoRealAgrupado)->Unit(benchmark::kMillisecond);
BENCHMARK(consumoDelMes)->Unit(benchmark::kMillisecond);
BENCHMARK(consumoAgrupado)->Unit(benchmark::kMillisecond);
BENCHMARK(semanaDeInicio)->Unit(benchmark::kMillisecond);
BENCHMARK(semanaDirecta)->Unit(benchmark::kMillisecond);
BENCHMARK(prescriptoRealDeInicio)->Unit(benchmark::kMillisecond);
BENCHMARK(prescriptoRealDirecto)->Unit(benchmark::kMillisecond);
BENCHMARK(ventanaSobreLaGranja)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(ventanaVacia)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return correrSobreLaGranja(argc, argv,
        { { "faltantesDelMes", "faltantesAgrupados", "missing trips, a month / grouped SQL", "at most 2x" },
            { "prescriptoRealDelMes", "prescriptoRealAgrupado", "prescribed against real, a month by day / grouped SQL",
                "at most 2x" },
            { "consumoDelMes", "consumoAgrupado", "consumption of 200 herds, a month / grouped SQL", "at most 2x" },
            { "semanaDeInicio", "semanaDirecta", "start screen's scores and daily chart / grouped SQL",
                "at most 2x, under 300 ms" },
            { "prescriptoRealDeInicio", "prescriptoRealDirecto",
                "start screen's prescribed-vs-real chart / grouped SQL", "at most 2x, under 300 ms" },
            { "ventanaSobreLaGranja/iterations:20", "ventanaVacia/iterations:20",
                "main window shown: five-year farm / empty database", "at most 1.2x" } },
        [](const RatioReporter& r) {
            r.printTime("semanaDeInicio", "start screen's scores and daily chart", "under 300 ms");
            r.printTime("prescriptoRealDeInicio", "start screen's prescribed-vs-real chart", "under 300 ms");
        });
}
