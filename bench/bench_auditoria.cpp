// The loads of one month of a large feedlot (20 trips a day, 10 feeds a trip, five
// years recorded, 30 operators, 300 feeds), scored as the audit lists them, beside the
// plain joined query that reads the same rows into the same structs.
#include <benchmark/benchmark.h>

#include <QDate>

#include "audit/LecturasAuditadas.h"
#include "platform/db/Conexion.h"

#include "GranjaGenerada.h"

namespace {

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

void vistaDeCargas(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    for (auto _ : state) {
        const auto filas = forrax::audit::cargasAuditadas(c, kMes, {});
        benchmark::DoNotOptimize(filas);
    }
}

// The same rows from one joined query, names taken as recorded, nothing scored.
void consultaDirecta(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    for (auto _ : state) {
        QVector<forrax::audit::CargaAuditada> filas;
        for (forrax::db::Recordset rs = c.query(
                 QStringLiteral("SELECT v.id, v.fecha, x.hora, x.descripcion, x.kg_sug, x.kg_real, x.id_mod, x.estado, "
                                "u.apellido FROM lectura_viajes v JOIN lectura_carga x ON x.id_viaje = v.id "
                                "LEFT JOIN usuario u ON u.id = x.operario WHERE v.fecha >= ? AND v.fecha < ? "
                                "ORDER BY v.fecha, v.id, x.hora"),
                 {kMes.desde, kMes.hasta.addDays(1)});
             !rs.eof(); rs.MoveNext()) {
            forrax::audit::CargaAuditada f;
            f.viaje = rs.value(0).toLongLong();
            f.fecha = forrax::db::comoFecha(rs.value(1));
            f.descripcion = rs.value(3).toString();
            f.kgSug = forrax::db::comoNumero(rs.value(4));
            f.kgReal = forrax::db::comoNumero(rs.value(5));
            f.idMod = rs.value(6).toLongLong();
            f.origen = rs.value(7).toString();
            f.operario = rs.value(8).toString();
            filas << f;
        }
        benchmark::DoNotOptimize(filas);
    }
}

BENCHMARK(vistaDeCargas)->Unit(benchmark::kMillisecond);
BENCHMARK(consultaDirecta)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return correrSobreLaGranja(argc, argv, "vistaDeCargas", "consultaDirecta", "loads view / joined query",
                               "at most 2x, under 1 s");
}
