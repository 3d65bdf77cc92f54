// One month of a large feedlot (20 trips a day, 10 feeds a trip, five years recorded,
// 30 operators, 300 feeds) read and put into the audit grid as the window does, for
// the loads view and for the trips view with their loads under them; beside each, the
// plain joined query that reads the same rows and puts their values into the same grid.
// Both sides fill the grid and populate it, so each ratio weighs a whole load of the view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>

#include "audit/LecturasAuditadas.h"
#include "audit/LlenadoAuditoria.h"
#include "platform/db/Conexion.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"

#include "GranjaGenerada.h"

namespace {

using forrax::audit::Vista;

constexpr int kAnios = 5;
constexpr int kViajesPorDia = 20;
constexpr int kAlimentosPorViaje = 10;
constexpr int kAlimentos = 300;
constexpr int kOperarios = 30;

const QDate kHoy(2026, 12, 1);

forrax::db::Conexion& granja()
{
    return granjaGenerada([](forrax::db::Conexion& conexion) {
        for (int a = 2; a <= kAlimentos; ++a)
            conexion.execute(
                QStringLiteral("INSERT INTO alimentos (id, descripcion, ms, alimento, concentrado, mezcla, sobrante, "
                               "rigurosidad) VALUES (?, ?, 0.5, -1, 0, 0, 0, ?)"),
                {a, QStringLiteral("Alimento %1").arg(a, 3, 10, QLatin1Char('0')), 1 + a % 10});
        for (int o = 1; o <= kOperarios; ++o)
            conexion.execute(QStringLiteral("INSERT INTO usuario (id, apellido, nombre, nick) VALUES (?, ?, 'Op', ?)"),
                             {o, QStringLiteral("Operario %1").arg(o), QStringLiteral("op%1").arg(o)});
        const QString viaje = QStringLiteral(
            "INSERT INTO lectura_viajes (id, turno, id_receta, des_receta, fecha, kg_tot_real, "
            "id_prg, id_pres) VALUES (?, ?, ?, 'Recria', ?, ?, ?, ?)");
        const QString carga = QStringLiteral(
            "INSERT INTO lectura_carga (id_viaje, id_alim, descripcion, kg_sug, kg_real, hora, "
            "operario, estado) VALUES (?, ?, 'Alimento', ?, ?, ?, ?, 'M')");
        const QString planeado = QStringLiteral(
            "INSERT INTO prescripcion_viajes (id_prescripcion, id_viaje, turno, escenario) "
            "VALUES (?, ?, 'Mañana', 'Verano')");
        qint64 id = 0;
        qint64 prescripcion = 0;
        for (QDate dia = kHoy.addYears(-kAnios); dia < kHoy; dia = dia.addDays(1)) {
            conexion.execute(QStringLiteral("INSERT INTO prescripcion (id, fecha) VALUES (?, ?)"), {++prescripcion, dia});
            for (int v = 0; v < kViajesPorDia; ++v) {
                conexion.execute(viaje, {++id, 1 + v % 3, 1 + v % 8, dia, 6000.0, v + 1, prescripcion});
                conexion.execute(planeado, {prescripcion, v + 1});
                for (int a = 0; a < kAlimentosPorViaje; ++a)
                    conexion.execute(carga, {id, 2 + (id * 7 + a * 25) % (kAlimentos - 1), 500.0, 480.0 + a * 5,
                                             QTime(6 + v / 3, a * 5), 1 + (id + a) % kOperarios});
            }
        }
    });
}

const forrax::audit::FiltroAuditoria kMes{.desde = kHoy.addMonths(-1), .hasta = kHoy.addDays(-1)};

// The loads of the month with their trip, date and operator's name, as the reference reads them.
forrax::db::Recordset cargasDelMes(forrax::db::Conexion& c)
{
    return c.query(QStringLiteral("SELECT v.id, v.fecha, x.hora, v.des_receta, x.descripcion, x.kg_sug, x.kg_real, "
                                  "x.id_mod, x.estado, u.apellido FROM lectura_viajes v "
                                  "JOIN lectura_carga x ON x.id_viaje = v.id LEFT JOIN usuario u ON u.id = x.operario "
                                  "WHERE v.fecha >= ? AND v.fecha < ? ORDER BY v.fecha, v.id, x.hora"),
                   {kMes.desde, kMes.hasta.addDays(1)});
}

// A row's values as they were read, one item each.
QVector<QVariant> valores(const forrax::db::Recordset& rs)
{
    QVector<QVariant> v;
    for (int c = 0; c < rs.fieldCount(); ++c)
        v << rs.value(c);
    return v;
}

// Each iteration: a new grid of the view with its columns, filled by `llenar` from the
// farm and populated.
template <typename Llenar>
void llenando(benchmark::State& state, Vista vista, Llenar llenar)
{
    forrax::db::Conexion& c = granja();
    for (auto _ : state) {
        forrax::ui::ReportGrid grilla;
        forrax::audit::columnasAuditoriaEn(grilla, vista);
        llenar(c, grilla);
        grilla.populate();
        benchmark::DoNotOptimize(grilla.rowCount());
    }
}

using forrax::db::Conexion;
using forrax::ui::ReportGrid;

void vistaDeCargas(benchmark::State& state)
{
    llenando(state, Vista::Cargas, [](Conexion& c, ReportGrid& g) {
        forrax::audit::llenarCargas(g, forrax::audit::cargasAuditadas(c, kMes, {}));
    });
}

// The same rows from one joined query, names taken as recorded, nothing scored or formatted.
void cargasDirectas(benchmark::State& state)
{
    llenando(state, Vista::Cargas, [](Conexion& c, ReportGrid& g) {
        for (forrax::db::Recordset rs = cargasDelMes(c); !rs.eof(); rs.MoveNext())
            g.records().add()->addItems(valores(rs));
    });
}

void vistaDeViajes(benchmark::State& state)
{
    llenando(state, Vista::Viajes, [](Conexion& c, ReportGrid& g) {
        forrax::audit::llenarViajes(g, forrax::audit::viajesAuditados(c, kMes, {}));
    });
}

// Each trip of the joined query as a record with its loads under it, values as read.
void viajesDirectos(benchmark::State& state)
{
    llenando(state, Vista::Viajes, [](Conexion& c, ReportGrid& g) {
        forrax::ui::Registro* viaje = nullptr;
        for (forrax::db::Recordset rs = cargasDelMes(c); !rs.eof(); rs.MoveNext()) {
            const QVector<QVariant> fila = valores(rs);
            if (!viaje || viaje->item(0)->value() != fila[0]) {
                viaje = g.records().add();
                viaje->addItems(fila.mid(0, 4));
            }
            viaje->children().add()->addItems(fila);
        }
    });
}

BENCHMARK(vistaDeCargas)->Unit(benchmark::kMillisecond);
BENCHMARK(cargasDirectas)->Unit(benchmark::kMillisecond);
BENCHMARK(vistaDeViajes)->Unit(benchmark::kMillisecond);
BENCHMARK(viajesDirectos)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("vistaDeCargas", "cargasDirectas", "loads view / joined query, grid filled",
                        "at most 2x, under 1 s");
    reporter.printRatio("vistaDeViajes", "viajesDirectos", "trips view / joined query, grid filled",
                        "at most 2x, under 1 s");
    granjaGenerada().close();  // before the application object its driver lives in
    benchmark::Shutdown();
    return 0;
}
