// One month of a large feedlot read and put into the audit grid as the window does, for
// the loads view, the unloads view and the trips view with their loads and unloads under
// them; beside each, the plain joined query that reads the same rows with the same names,
// shifts and scenarios and puts their values into the same grid. Both sides fill the grid
// and populate it, so each ratio weighs a whole load of the view.
//
// The farm has five years recorded: each day two prescriptions sent (the second one
// followed) of 20 planned trips with 3 operators each, 20 trips of 10 loads and 6 unloads,
// times as the tablets write them ("HH:mm"), 30 operators, 300 feeds, 200 herds.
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

#include "GranjaGenerada.h"

namespace {

using forrax::audit::Vista;

constexpr int kViajesPorDia = 20;
constexpr int kAlimentosPorViaje = 10;
constexpr int kDescargasPorViaje = 6;
constexpr int kOperariosPorViaje = 3;
constexpr int kAlimentos = 300;
constexpr int kOperarios = 30;
constexpr int kRodeos = 200;

const QDate kHoy(2026, 12, 1);
const QDate kPrimerDia = kHoy.addYears(-5);
const int kDias = int(kPrimerDia.daysTo(kHoy));

// The day `dia` (a column or expression) as a date text.
QString fechaDelDia(const QString& dia)
{
    return QStringLiteral("date('%1', '+' || (%2) || ' days')").arg(kPrimerDia.toString(Qt::ISODate), dia);
}

// The operator of the trip's planned trip `t` that makes its row `k`: most rows by one of
// the trip's three operators, the last by someone not sent with it.
QString operarioDeFila(const QString& t, const QString& k, int filas)
{
    return QStringLiteral("1 + ((%1) * 3 + CASE WHEN (%2) = %3 THEN 5 ELSE (%2) % 3 END) % %4")
        .arg(t, k)
        .arg(filas - 1)
        .arg(kOperarios);
}

void llenarCatalogos(forrax::db::Conexion& c)
{
    c.execute(numeros(kAlimentos - 1) +
              QStringLiteral("INSERT INTO alimentos (id, descripcion, ms, alimento, concentrado, mezcla, sobrante, "
                             "rigurosidad) SELECT i + 2, printf('Alimento %03d', i + 2), 0.5, -1, 0, 0, 0, "
                             "1 + (i + 2) % 10 FROM n"));
    c.execute(numeros(kOperarios) +
              QStringLiteral("INSERT INTO usuario (id, apellido, nombre, nick, operario) "
                             "SELECT i + 1, 'Operario ' || (i + 1), 'Op', 'op' || (i + 1), -1 FROM n"));
    c.execute(numeros(8) + QStringLiteral("INSERT INTO categorias_hacienda (id_cat, categoria) "
                                          "SELECT i + 1, 'Categoria ' || (i + 1) FROM n"));
    c.execute(numeros(4) + QStringLiteral("INSERT INTO actividad (id, descripcion) "
                                          "SELECT i + 1, 'Actividad ' || (i + 1) FROM n"));
    c.execute(numeros(60) + QStringLiteral("INSERT INTO corral (id_corral, descripcion, id_actividad) "
                                           "SELECT i + 1, 'Corral ' || (i + 1), 1 + i % 4 FROM n"));
    c.execute(numeros(kRodeos) +
              QStringLiteral("INSERT INTO rodeos (id, id_cat, descripcion, cabezas, actividad, corral) "
                             "SELECT CAST(i + 1 AS TEXT), 1 + i % 8, 'Rodeo ' || (i + 1), 80, 1 + i % 4, "
                             "1 + i % 60 FROM n"));
}

// Two prescriptions a day, each with every planned trip of the day and its operators.
void llenarPrescripciones(forrax::db::Conexion& c)
{
    c.execute(numeros(kDias * 2) + QStringLiteral("INSERT INTO prescripcion (id, fecha, hora) SELECT i + 1, ") +
              fechaDelDia(QStringLiteral("i / 2")) +
              QStringLiteral(", CASE i % 2 WHEN 0 THEN '05:00' ELSE '11:00' END FROM n"));
    c.execute(numeros(kViajesPorDia) +
              QStringLiteral("INSERT INTO prescripcion_viajes (id_prescripcion, id_viaje, descripcion, fecha, hora, "
                             "turno, receta, escenario, id_escenario, kilos) "
                             "SELECT p.id, n.i + 1, 'Recria', p.fecha, printf('%02d:00', 6 + n.i / 3), "
                             "CASE n.i % 3 WHEN 0 THEN 'Mañana' WHEN 1 THEN 'Tarde' ELSE 'Noche' END, 1 + n.i % 8, "
                             "CASE n.i % 2 WHEN 0 THEN 'Verano' ELSE 'Base' END, 1 + n.i % 2, 6000 "
                             "FROM prescripcion p, n"));
    c.execute(numeros(kOperariosPorViaje) +
              QStringLiteral("INSERT INTO prescripcion_operarios (id_prescripcion, id_viaje, id_ope, nom_ope) "
                             "SELECT id_prescripcion, id_viaje, ope, 'Operario ' || ope || ' (enviado)' "
                             "FROM (SELECT pv.id_prescripcion, pv.id_viaje, 1 + ((pv.id_viaje - 1) * 3 + n.i) % %1 "
                             "AS ope FROM prescripcion_viajes pv, n)")
                  .arg(kOperarios));
}

// The recorded trips of every day, following the day's second prescription.
void llenarLecturas(forrax::db::Conexion& c)
{
    c.execute(numeros(kDias * kViajesPorDia) +
              QStringLiteral("INSERT INTO lectura_viajes (id, turno, id_receta, des_receta, fecha, cab_tot, "
                             "kg_tot_sug, kg_tot_real, id_prg, id_pres, Kg_Tot_Pres) "
                             "SELECT i + 1, 1 + (i % %1) % 3, 1 + (i % %1) % 8, 'Recria', ")
                  .arg(kViajesPorDia) +
              fechaDelDia(QStringLiteral("i / %1").arg(kViajesPorDia)) +
              QStringLiteral(", 480, 5000, 4950, 1 + i % %1, 2 + 2 * (i / %1), 5000 FROM n").arg(kViajesPorDia));
    c.execute(numeros(kAlimentosPorViaje) +
              QStringLiteral("INSERT INTO lectura_carga (id_viaje, id_alim, descripcion, reservado, kg_sug, kg_real, "
                             "hora, operario, Kg_Prescriptos, estado) "
                             "SELECT v.id, 2 + (v.id * 7 + n.i * 25) % %1, printf('Alimento %03d', "
                             "2 + (v.id * 7 + n.i * 25) % %1), 0, 500, 480 + n.i * 5, "
                             "printf('%02d:%02d', 6 + (v.id_prg - 1) / 3, n.i * 5), ")
                  .arg(kAlimentos - 1) +
              operarioDeFila(QStringLiteral("v.id_prg - 1"), QStringLiteral("n.i"), kAlimentosPorViaje) +
              QStringLiteral(", 500, 'M' FROM lectura_viajes v, n"));
    c.execute(numeros(kDescargasPorViaje) +
              QStringLiteral("INSERT INTO lectura_descarga (id_viaje, id_rodeo, descripcion, cabezas, categoria, "
                             "actividad, corral, kg_sug, kg_real, hora, operario, gps, Kg_Prescriptos, estado) "
                             "SELECT id, rodeo, 'Rodeo ' || rodeo, 80, 1 + rodeo % 8, 1 + rodeo % 4, 1 + rodeo % 60, "
                             "825, 810 + i * 4, printf('%02d:%02d', 6 + (id_prg - 1) / 3, 50 + i), ") +
              operarioDeFila(QStringLiteral("id_prg - 1"), QStringLiteral("i"), kDescargasPorViaje) +
              QStringLiteral(", '-34.6,-58.4', 825, 'M' FROM (SELECT v.id, v.id_prg, n.i, "
                             "1 + (v.id * 7 + n.i * 13) % %1 AS rodeo FROM lectura_viajes v, n)")
                  .arg(kRodeos));
}

forrax::db::Conexion& granja()
{
    return granjaGenerada([](forrax::db::Conexion& c) {
        llenarCatalogos(c);
        llenarPrescripciones(c);
        llenarLecturas(c);
    });
}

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
