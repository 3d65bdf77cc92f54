// One month of a large feedlot read and put into the audit grid as the window does, for
// the loads view, the unloads view and the trips view with their loads and unloads under
// them; beside each, the plain joined query that reads the same rows with the same names,
// shifts and scenarios and puts their values into the same grid. Both sides fill the grid
// and populate it, so each ratio weighs a whole load of the view.
//
// The farm is the generated one with five years of trip readings (GranjaConLecturas.h).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QHash>

#include "audit/LecturasAuditadas.h"
#include "audit/LlenadoAuditoria.h"
#include "platform/db/Conexion.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"

#include "GranjaConLecturas.h"

namespace {

using forrax::audit::Vista;
using namespace granja_lecturas;

const forrax::audit::FiltroAuditoria kMes{.desde = kHoy.addMonths(-1), .hasta = kHoy.addDays(-1)};

// The trips of the month joined to what the views show beside a load or unload: the
// planned trip's shift and scenario, and the operator's name as sent or as the user.
const QString kUnionesDelMes = QStringLiteral(
    "LEFT JOIN prescripcion_viajes pv ON pv.id_prescripcion = v.id_pres AND pv.id_viaje = v.id_prg "
    "LEFT JOIN prescripcion_operarios po ON po.id_prescripcion = v.id_pres AND po.id_viaje = v.id_prg "
    "AND po.id_ope = x.operario LEFT JOIN usuario u ON u.id = x.operario "
    "WHERE v.fecha >= ? AND v.fecha < ? ORDER BY v.fecha, v.id, x.hora");
const QString kColumnasDelMes = QStringLiteral(
    "SELECT v.id, v.fecha, x.hora, v.des_receta, x.descripcion, x.Kg_Prescriptos, x.kg_sug, x.kg_real, x.id_mod, "
    "x.estado, pv.turno, pv.escenario, po.nom_ope, u.apellido, u.nombre, ");

forrax::db::Recordset delMes(forrax::db::Conexion& c, const QString& sql)
{
    return c.query(sql, {kMes.desde, kMes.hasta.addDays(1)});
}

// The loads of the month as the reference reads them.
forrax::db::Recordset cargasDelMes(forrax::db::Conexion& c)
{
    return delMes(c, kColumnasDelMes +
                         QStringLiteral("a.rigurosidad FROM lectura_viajes v JOIN lectura_carga x ON x.id_viaje = v.id "
                                        "LEFT JOIN alimentos a ON a.id = x.id_alim ") +
                         kUnionesDelMes);
}

// The unloads of the month as the reference reads them.
forrax::db::Recordset descargasDelMes(forrax::db::Conexion& c)
{
    return delMes(c, kColumnasDelMes +
                         QStringLiteral("x.cabezas, x.gps, ch.categoria, ac.descripcion, co.descripcion "
                                        "FROM lectura_viajes v JOIN lectura_descarga x ON x.id_viaje = v.id "
                                        "LEFT JOIN categorias_hacienda ch ON ch.id_cat = x.categoria "
                                        "LEFT JOIN actividad ac ON ac.id = x.actividad "
                                        "LEFT JOIN corral co ON co.id_corral = x.corral ") +
                         kUnionesDelMes);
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
using forrax::db::Recordset;
using forrax::ui::ReportGrid;

// The rows of the reference query as records of the grid, values as read.
void filasDirectas(ReportGrid& g, Recordset rs)
{
    for (; !rs.eof(); rs.MoveNext())
        g.records().add()->addItems(valores(rs));
}

void vistaDeCargas(benchmark::State& state)
{
    llenando(state, Vista::Cargas, [](Conexion& c, ReportGrid& g) {
        forrax::audit::llenarCargas(g, forrax::audit::cargasAuditadas(c, kMes, {}));
    });
}

// The same rows from one joined query, nothing scored or formatted.
void cargasDirectas(benchmark::State& state)
{
    llenando(state, Vista::Cargas, [](Conexion& c, ReportGrid& g) { filasDirectas(g, cargasDelMes(c)); });
}

void vistaDeDescargas(benchmark::State& state)
{
    llenando(state, Vista::Descargas, [](Conexion& c, ReportGrid& g) {
        forrax::audit::llenarDescargas(g, forrax::audit::descargasAuditadas(c, kMes, {}));
    });
}

void descargasDirectas(benchmark::State& state)
{
    llenando(state, Vista::Descargas, [](Conexion& c, ReportGrid& g) { filasDirectas(g, descargasDelMes(c)); });
}

void vistaDeViajes(benchmark::State& state)
{
    llenando(state, Vista::Viajes, [](Conexion& c, ReportGrid& g) {
        forrax::audit::llenarViajes(g, forrax::audit::viajesAuditados(c, kMes, {}));
    });
}

// Each trip of the joined queries as a record with its loads and then its unloads under
// it, values as read.
void viajesDirectos(benchmark::State& state)
{
    llenando(state, Vista::Viajes, [](Conexion& c, ReportGrid& g) {
        QHash<qint64, forrax::ui::Registro*> viajes;
        for (Recordset rs : {cargasDelMes(c), descargasDelMes(c)})
            for (; !rs.eof(); rs.MoveNext()) {
                const QVector<QVariant> fila = valores(rs);
                forrax::ui::Registro*& viaje = viajes[fila[0].toLongLong()];
                if (!viaje) {
                    viaje = g.records().add();
                    viaje->addItems(fila.mid(0, 4));
                }
                viaje->children().add()->addItems(fila);
            }
    });
}

BENCHMARK(vistaDeCargas)->Unit(benchmark::kMillisecond);
BENCHMARK(cargasDirectas)->Unit(benchmark::kMillisecond);
BENCHMARK(vistaDeDescargas)->Unit(benchmark::kMillisecond);
BENCHMARK(descargasDirectas)->Unit(benchmark::kMillisecond);
BENCHMARK(vistaDeViajes)->Unit(benchmark::kMillisecond);
BENCHMARK(viajesDirectos)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return correrSobreLaGranja(argc, argv,
                               {{"vistaDeCargas", "cargasDirectas", "loads view / joined query, grid filled",
                                 "at most 2x, under 1 s"},
                                {"vistaDeDescargas", "descargasDirectas", "unloads view / joined query, grid filled",
                                 "at most 2x, under 1 s"},
                                {"vistaDeViajes", "viajesDirectos", "trips view / joined query, grid filled",
                                 "at most 2x, under 1 s"}});
}
