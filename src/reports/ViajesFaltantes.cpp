#include "reports/ViajesFaltantes.h"

#include <QHash>

#include "platform/db/Conexion.h"
#include "platform/db/Cursor.h"
#include "platform/db/Recordset.h"

namespace forrax::reports {

namespace {

// The kilograms that the readings of each day recorded per prescription and planned
// trip, from the loads or from the unloads.
QString realesPor(const QString& tabla)
{
    return QStringLiteral("SELECT DATE(l.fecha) AS dia, l.id_pres, l.id_prg, SUM(x.kg_real) AS kg "
                          "FROM lectura_viajes l JOIN %1 x ON x.id_viaje = l.id "
                          "WHERE l.fecha >= ? AND l.fecha < ? GROUP BY DATE(l.fecha), l.id_pres, l.id_prg")
        .arg(tabla);
}

std::optional<double> kilos(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

}  // namespace

void totalizarDia(DiaFaltantes& dia)
{
    QHash<qint64, int> primera;  // trip id -> the row where it was first met
    for (int i = 0; i < dia.viajes.size(); ++i) {
        ViajeDelDia& v = dia.viajes[i];
        const auto visto = primera.constFind(v.viaje);
        if (visto == primera.cend())
            primera.insert(v.viaje, i);
        else if (!v.kgCarga)
            v.oculto = true;
        else if (!dia.viajes[*visto].kgCarga)
            dia.viajes[*visto].oculto = true;
    }
    dia.kgPrescriptos = dia.kgCarga = dia.kgDescarga = 0;
    for (const ViajeDelDia& v : dia.viajes) {
        if (v.oculto)
            continue;
        dia.kgPrescriptos += v.kgPrescriptos;
        dia.kgCarga += v.kgCarga.value_or(0);
        dia.kgDescarga += v.kgDescarga.value_or(0);
    }
}

audit::ViajePrescripto detalleDelViaje(db::Conexion& conexion, qint64 prescripcion, qint64 viaje)
{
    const std::optional<audit::PrescripcionEnviada> p = audit::prescripcionEnviada(conexion, prescripcion);
    if (p)
        for (const audit::ViajePrescripto& v : p->viajes)
            if (v.numero == viaje)
                return v;
    return {};
}

QVector<DiaFaltantes> viajesFaltantes(db::Conexion& conexion, const FiltroFaltantes& filtro)
{
    QVector<DiaFaltantes> dias;
    for (QDate d = filtro.desde; d.isValid() && d <= filtro.hasta; d = d.addDays(1))
        dias.append(DiaFaltantes {.dia = d});
    if (dias.isEmpty())
        return dias;

    const QVariant desde = filtro.desde;
    const QVariant hasta = filtro.hasta.addDays(1);
    QString sql = QStringLiteral(
                      "SELECT u.dia, p.id_prescripcion, p.id_viaje, p.descripcion, p.turno, p.escenario, p.id_escenario, "
                      "p.kilos, c.kg AS kg_carga, d.kg AS kg_descarga "
                      "FROM (SELECT DISTINCT DATE(fecha) AS dia, id_pres FROM lectura_viajes WHERE fecha >= ? AND fecha < ?) u "
                      "JOIN prescripcion_viajes p ON p.id_prescripcion = u.id_pres "
                      "LEFT JOIN (%1) c ON c.dia = u.dia AND c.id_pres = u.id_pres AND c.id_prg = p.id_viaje "
                      "LEFT JOIN (%2) d ON d.dia = u.dia AND d.id_pres = u.id_pres AND d.id_prg = p.id_viaje WHERE 1 = 1")
                      .arg(realesPor(QStringLiteral("lectura_carga")), realesPor(QStringLiteral("lectura_descarga")));
    QVariantList valores {desde, hasta, desde, hasta, desde, hasta};
    if (filtro.escenario != 0) {
        sql += QStringLiteral(" AND p.id_escenario = ?");
        valores << filtro.escenario;
    }
    if (!filtro.receta.isEmpty()) {
        sql += QStringLiteral(" AND p.descripcion = ?");
        valores << filtro.receta;
    }
    if (!filtro.turno.isEmpty()) {
        sql += QStringLiteral(" AND p.turno = ?");
        valores << filtro.turno;
    }
    sql += QStringLiteral(" ORDER BY u.dia, p.id_prescripcion, p.id_viaje");

    db::Cursor rs = conexion.stream(sql, valores);
    while (rs.next()) {
        const qint64 indice = filtro.desde.daysTo(db::comoFecha(rs.value(QStringLiteral("dia"))));
        if (indice < 0 || indice >= dias.size())
            continue;
        dias[indice].viajes.append(ViajeDelDia {
            .prescripcion = rs.value(QStringLiteral("id_prescripcion")).toLongLong(),
            .viaje = rs.value(QStringLiteral("id_viaje")).toLongLong(),
            .receta = rs.value(QStringLiteral("descripcion")).toString(),
            .turno = rs.value(QStringLiteral("turno")).toString(),
            .escenario = rs.value(QStringLiteral("escenario")).toString(),
            .idEscenario = rs.value(QStringLiteral("id_escenario")).toLongLong(),
            .kgPrescriptos = rs.value(QStringLiteral("kilos")).toDouble(),
            .kgCarga = kilos(rs.value(QStringLiteral("kg_carga"))),
            .kgDescarga = kilos(rs.value(QStringLiteral("kg_descarga"))),
        });
    }
    for (DiaFaltantes& d : dias)
        totalizarDia(d);
    return dias;
}

}  // namespace forrax::reports
