/*
 * Appends dated lines to the event table and reads back those of a short span ending on a given
 * day.
 */
#include "core/Sucesos.h"

#include "platform/db/Conexion.h"

namespace forrax::core {

void Grabar_Suceso(db::Conexion& conexion, const QString& descripcion, const QDate& fecha)
{
    conexion.execute(QStringLiteral("INSERT INTO sucesos (Fecha, Descripcion) VALUES (?, ?)"), {fecha, descripcion});
}

QVector<Suceso> sucesosRecientes(db::Conexion& conexion, const QDate& hoy)
{
    // Events dated after `hoy` are left out. The id settles the order between events with equal
    // dates.
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT id, Fecha, Descripcion FROM sucesos WHERE Fecha BETWEEN ? AND ? ORDER BY Fecha DESC, id DESC"),
        {hoy.addDays(-7), hoy});
    QVector<Suceso> sucesos;
    // Positions 0, 1 and 2 follow the SELECT list.
    for (int i = 0; i < rs.RecordCount(); ++i)
        sucesos.append({rs.at(i, 0).toInt(), db::comoFecha(rs.at(i, 1)), rs.at(i, 2).toString()});
    return sucesos;
}

}  // namespace forrax::core
