/*
 * Reads and overwrites the price and dry matter that sent prescriptions recorded for one feed or
 * mix. Both functions select by the same feed id, `Tipo` text and range of days, so a correction
 * with the arguments of a listing reaches the rows that were listed. The date lives in
 * `prescripcion` and the figures in `prescripcion_alimentos`, hence the join when reading and the
 * subquery when updating.
 */
#include "feeds/HistorialPrescripcion.h"

#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::feeds {

namespace {

QString nombreTipo(TipoHistorial tipo)
{
    // These texts are compared with the `Tipo` column, so they must match the stored values
    // exactly.
    return tipo == TipoHistorial::Alimento ? QStringLiteral("Alimento") : QStringLiteral("Mezcla");
}

// The prescriptions of the period, for the updates: the day after `hasta` bounds it, so
// that a date stored with a time still falls inside its day.
const QString kDelPeriodo = QStringLiteral(
    " WHERE id_alim = ? AND Tipo = ? AND id_prescripcion IN "
    "(SELECT id FROM prescripcion WHERE fecha >= ? AND fecha < ?)");

}  // namespace

QVector<FilaHistorial> historialPrescripciones(db::Conexion& conexion, qint64 idAlimento, TipoHistorial tipo,
                                               const QDate& desde, const QDate& hasta)
{
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT p.id, p.Fecha, a.precio, a.MS, a.nombre FROM prescripcion p, prescripcion_alimentos a "
                       "WHERE p.fecha >= ? AND p.fecha < ? AND p.id = a.id_prescripcion AND a.id_alim = ? "
                       "AND a.Tipo = ? ORDER BY p.fecha DESC, p.id DESC"),
        {desde, hasta.addDays(1), idAlimento, nombreTipo(tipo)});
    QVector<FilaHistorial> filas;
    filas.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i)
        filas.append({rs.at(i, 0).toLongLong(), db::comoFecha(rs.at(i, 1)), db::comoNumero(rs.at(i, 2)),
                      db::comoNumero(rs.at(i, 3)), rs.at(i, 4).toString()});
    return filas;
}

void corregirHistorial(db::Conexion& conexion, qint64 idAlimento, TipoHistorial tipo, const QDate& desde,
                       const QDate& hasta, std::optional<double> precio, std::optional<double> ms)
{
    db::Transaccion transaccion(conexion);
    // Follows the order of the placeholders in `kDelPeriodo`. The new value goes in front because
    // SET precedes WHERE: price, feed, type, first day, day after the last.
    const QVariantList periodo{idAlimento, nombreTipo(tipo), desde, hasta.addDays(1)};
    if (precio)
        conexion.execute(QStringLiteral("UPDATE prescripcion_alimentos SET precio = ?") + kDelPeriodo,
                         QVariantList{*precio} + periodo);
    if (ms)
        conexion.execute(QStringLiteral("UPDATE prescripcion_alimentos SET ms = ?") + kDelPeriodo,
                         QVariantList{*ms} + periodo);
    // Price and dry matter are committed together; with neither given, no update has run.
    transaccion.commit();
}

}  // namespace forrax::feeds
