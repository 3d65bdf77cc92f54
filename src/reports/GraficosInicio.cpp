#include "reports/GraficosInicio.h"

#include <algorithm>
#include <functional>

#include <QHash>
#include <QSet>
#include <QStringList>

#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"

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

// The prescription in force on each day of the week, 0 for none.
QVector<qint64> prescripcionesDeLaSemana(db::Conexion& conexion, const SemanaInicio& semana)
{
    qint64 anterior = conexion.scalar(QStringLiteral("SELECT MAX(id) FROM prescripcion WHERE fecha < ?"), {semana.desde})
                          .toLongLong();
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT fecha, MIN(id) AS primera, MAX(id) AS ultima FROM prescripcion "
                       "WHERE fecha BETWEEN ? AND ? GROUP BY fecha"),
        {semana.desde, semana.hasta});
    QVector<qint64> primera(SemanaInicio::kDias, 0);
    QVector<qint64> ultima(SemanaInicio::kDias, 0);
    porDia(rs, semana, [&](int dia, int i) {
        primera[dia] = rs.at(i, rs.fieldIndex(QStringLiteral("primera"))).toLongLong();
        ultima[dia] = rs.at(i, rs.fieldIndex(QStringLiteral("ultima"))).toLongLong();
    });
    QVector<qint64> vigente(SemanaInicio::kDias, 0);
    for (int dia = 0; dia < SemanaInicio::kDias; ++dia) {
        vigente[dia] = primera[dia] != 0 ? primera[dia] : anterior;
        anterior = std::max(anterior, ultima[dia]);
    }
    return vigente;
}

QString marcadores(qsizetype cuantos)
{
    return QStringList(cuantos, QStringLiteral("?")).join(QStringLiteral(", "));
}

}  // namespace

ModoGrafico modoGrafico(const QString& ajuste)
{
    return ajuste.isEmpty() || ajuste == QLatin1String("PCD") ? ModoGrafico::Comparativo : ModoGrafico::PrescriptoReal;
}

QVector<DiaGrafico> semanaGraficada(db::Conexion& conexion, const SemanaInicio& semana, ModoGrafico modo)
{
    return modo == ModoGrafico::Comparativo ? comparativoSemana(conexion, semana) : prescriptoRealSemana(conexion, semana);
}

QVector<DiaGrafico> comparativoSemana(db::Conexion& conexion, const SemanaInicio& semana)
{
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
    const QVector<qint64> vigente = prescripcionesDeLaSemana(conexion, semana);
    QVector<double> cargado(SemanaInicio::kDias, 0);
    const db::Recordset cargas = conexion.query(kCargasPorDia, {semana.desde, semana.hasta});
    porDia(cargas, semana, [&](int dia, int i) { cargado[dia] = numero(cargas, i, QStringLiteral("carga")); });
    QVector<DiaGrafico> dias = diasVacios(semana);

    QList<qint64> ids = QSet<qint64>(vigente.begin(), vigente.end()).values();
    ids.removeAll(0);
    if (ids.isEmpty())
        return dias;
    QVariantList params;
    for (qint64 id : ids)
        params << id;
    // Prescribed kilograms per prescription and scenario.
    const db::Recordset kilos = conexion.query(
        QStringLiteral("SELECT p.id_prescripcion AS prescripcion, COALESCE(p.id_escenario, 0) AS escenario, "
                       "SUM(d.kilos) AS kilos FROM prescripcion_viajes p JOIN prescripcion_detalle_alimentos d "
                       "ON d.id_prescripcion = p.id_prescripcion AND d.id_viaje = p.id_viaje "
                       "WHERE p.id_prescripcion IN (%1) GROUP BY p.id_prescripcion, p.id_escenario")
            .arg(marcadores(ids.size())),
        params);
    // Per prescription, its scenarios in order with their kilograms.
    QHash<qint64, QList<std::pair<qint64, double>>> porEscenario;
    for (int i = 0; i < kilos.RecordCount(); ++i)
        porEscenario[kilos.at(i, kilos.fieldIndex(QStringLiteral("prescripcion"))).toLongLong()].append(
            {kilos.at(i, kilos.fieldIndex(QStringLiteral("escenario"))).toLongLong(), numero(kilos, i, QStringLiteral("kilos"))});
    for (auto& escenarios : porEscenario)
        std::sort(escenarios.begin(), escenarios.end());

    // The scenarios the recorded trips of each day were planned in.
    const db::Recordset recorridos = conexion.query(
        QStringLiteral("SELECT v.fecha AS fecha, COALESCE(p.id_escenario, 0) AS escenario FROM lectura_viajes v "
                       "JOIN prescripcion_viajes p ON p.id_prescripcion = v.id_pres AND p.id_viaje = v.id_prg "
                       "WHERE v.fecha BETWEEN ? AND ? GROUP BY v.fecha, p.id_escenario"),
        {semana.desde, semana.hasta});
    QVector<QSet<qint64>> escenariosDelDia(SemanaInicio::kDias);
    porDia(recorridos, semana, [&](int dia, int i) {
        escenariosDelDia[dia].insert(recorridos.at(i, recorridos.fieldIndex(QStringLiteral("escenario"))).toLongLong());
    });

    for (int dia = 0; dia < SemanaInicio::kDias; ++dia) {
        if (vigente[dia] == 0)
            continue;
        const QList<std::pair<qint64, double>> escenarios = porEscenario.value(vigente[dia]);
        double prescripto = 0;
        bool alguno = false;
        for (const auto& [escenario, kg] : escenarios)
            if (escenariosDelDia[dia].contains(escenario)) {
                prescripto += kg;
                alguno = true;
            }
        if (!alguno && !escenarios.isEmpty())
            prescripto = escenarios.first().second;
        dias[dia].prescripto = prescripto;
        dias[dia].carga = cargado[dia];
    }
    return dias;
}

}  // namespace forrax::reports
