/*
 * Builds the kilograms per day behind the start screen's chart, in one of two modes that
 * modoGrafico picks and semanaGraficada dispatches. Both modes return the list made by diasVacios,
 * one zeroed entry for each day, with the figures written in by day index, so a day without rows
 * keeps its place. porDia matches query rows to that index. This holds only while the week spans
 * kDias days from `desde` to `hasta`, since the bounds check is against kDias and not against the
 * vector's size.
 */
#include "reports/GraficosInicio.h"

#include <functional>

#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"
#include "reports/PrescripcionDelDia.h"

namespace forrax::reports {

namespace {

// Each side summed per day in one pass over the week's trips, their loads and their unloads.
const QString kComparativo = QStringLiteral(
    "SELECT t.fecha AS fecha, SUM(t.prescripto) AS prescripto, SUM(t.carga) AS carga, SUM(t.descarga) AS descarga "
    "FROM ("
    " SELECT v.fecha AS fecha, v.kg_tot_pres AS prescripto, 0 AS carga, 0 AS descarga"
    " FROM lectura_viajes v WHERE v.fecha BETWEEN ? AND ?"
    " UNION ALL SELECT v.fecha, 0, l.kg_real, 0"
    " FROM lectura_viajes v JOIN lectura_carga l ON l.id_viaje = v.id WHERE v.fecha BETWEEN ? AND ?"
    " UNION ALL SELECT v.fecha, 0, 0, d.kg_real"
    " FROM lectura_viajes v JOIN lectura_descarga d ON d.id_viaje = v.id WHERE v.fecha BETWEEN ? AND ?"
    ") t GROUP BY t.fecha ORDER BY t.fecha");

// What the week's trips loaded, per day.
const QString kCargasPorDia = QStringLiteral(
    "SELECT v.fecha AS fecha, SUM(l.kg_real) AS carga FROM lectura_viajes v JOIN lectura_carga l ON l.id_viaje = v.id "
    "WHERE v.fecha BETWEEN ? AND ? GROUP BY v.fecha");

QVector<DiaGrafico> diasVacios(const SemanaInicio& semana)
{
    QVector<DiaGrafico> dias;
    for (QDate d = semana.desde; d <= semana.hasta; d = d.addDays(1))
        dias.append({d});
    return dias;
}

// Days counted from the week's start: in a week starting on the 6th, the 8th gives 2 and the 5th
// gives -1, which porDia rejects.
qint64 indiceDia(const SemanaInicio& semana, const QDate& fecha)
{
    return semana.desde.daysTo(fecha);
}

double numero(const db::Recordset& rs, int fila, const QString& columna)
{
    return rs.at(fila, rs.fieldIndex(columna)).toDouble();
}

// Each row of `rs` to its day of the week (column "fecha"), by its index; rows of other
// days are left out.
void porDia(const db::Recordset& rs, const SemanaInicio& semana, const std::function<void(int dia, int fila)>& poner)
{
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const qint64 dia = indiceDia(semana, db::comoFecha(rs.at(i, rs.fieldIndex(QStringLiteral("fecha")))));
        if (dia >= 0 && dia < SemanaInicio::kDias)
            poner(int(dia), i);
    }
}

}  // namespace

ModoGrafico modoGrafico(const QString& ajuste)
{
    // The comparison is case sensitive, so "pcd" selects PrescriptoReal like other texts.
    return ajuste.isEmpty() || ajuste == QLatin1String("PCD") ? ModoGrafico::Comparativo : ModoGrafico::PrescriptoReal;
}

QVector<DiaGrafico> semanaGraficada(db::Conexion& conexion, const SemanaInicio& semana, ModoGrafico modo)
{
    return modo == ModoGrafico::Comparativo ? comparativoSemana(conexion, semana) : prescriptoRealSemana(conexion, semana);
}

QVector<DiaGrafico> comparativoSemana(db::Conexion& conexion, const SemanaInicio& semana)
{
    // The range is bound three times, once for each branch of the union in kComparativo. The
    // branches are stacked, not joined to each other, because a join would repeat a trip's
    // prescribed total for each pair of load and unload: 5000 kg with 4 loads and 3 unloads would
    // count 12 times.
    const QVariantList params{semana.desde, semana.hasta, semana.desde, semana.hasta, semana.desde, semana.hasta};
    const db::Recordset rs = conexion.query(kComparativo, params);
    QVector<DiaGrafico> dias = diasVacios(semana);
    porDia(rs, semana, [&](int dia, int i) {
        dias[dia].prescripto = numero(rs, i, QStringLiteral("prescripto"));
        dias[dia].carga = numero(rs, i, QStringLiteral("carga"));
        dias[dia].descarga = numero(rs, i, QStringLiteral("descarga"));
    });
    return dias;
}

QVector<DiaGrafico> prescriptoRealSemana(db::Conexion& conexion, const SemanaInicio& semana)
{
    // The loads are kept aside first, since only days with a prescription get theirs copied into
    // the result.
    QVector<double> cargado(SemanaInicio::kDias, 0);
    const db::Recordset cargas = conexion.query(kCargasPorDia, {semana.desde, semana.hasta});
    porDia(cargas, semana, [&](int dia, int i) { cargado[dia] = numero(cargas, i, QStringLiteral("carga")); });
    const QVector<PrescripcionDelDia> prescripciones = prescripcionesDelRango(conexion, semana.desde, semana.hasta);
    const QVector<double> prescriptos = kilosPrescriptosPorDia(conexion, prescripciones);
    QVector<DiaGrafico> dias = diasVacios(semana);
    // Entry n of both lists is taken as day n of the week; the size check covers a list of
    // prescriptions shorter than the week.
    for (int dia = 0; dia < SemanaInicio::kDias && dia < prescripciones.size(); ++dia) {
        // Skipping leaves both figures at 0, so kilograms loaded on a day without a prescription
        // do not reach the chart.
        if (prescripciones[dia].prescripcion == 0)
            continue;
        dias[dia].prescripto = prescriptos[dia];
        dias[dia].carga = cargado[dia];
    }
    return dias;
}

}  // namespace forrax::reports
