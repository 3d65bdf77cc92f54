/*
 * Fills a report's filter lists from the database, one query per list and in the order its SQL
 * gives; an empty table yields an empty list. Scenarios and shifts share one reader, while recipes
 * are plain names without an id.
 */
#include "reports/ListasFaltantes.h"

#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"

namespace forrax::reports {

namespace {

// `sql` must select the id first and the text second: the columns are read by position, and the
// option takes them the other way round.
QVector<audit::OpcionFiltro> conIds(db::Conexion& conexion, const QString& sql)
{
    const db::Recordset rs = conexion.query(sql);
    QVector<audit::OpcionFiltro> lista;
    for (int i = 0; i < rs.RecordCount(); ++i)
        lista.append({rs.at(i, 1).toString(), rs.at(i, 0)});
    return lista;
}

}  // namespace

QVector<audit::OpcionFiltro> escenariosFaltantes(db::Conexion& conexion)
{
    return conIds(conexion, QStringLiteral("SELECT id, descripcion FROM escenarios ORDER BY descripcion"));
}

QVector<audit::OpcionFiltro> turnosFaltantes(db::Conexion& conexion)
{
    return conIds(conexion, QStringLiteral("SELECT id, descripcion FROM turnos ORDER BY id"));
}

QStringList recetasPlaneadas(db::Conexion& conexion)
{
    const db::Recordset rs = conexion.query(QStringLiteral("SELECT DISTINCT descripcion FROM viajes ORDER BY descripcion"));
    QStringList lista;
    for (int i = 0; i < rs.RecordCount(); ++i)
        lista << rs.at(i, 0).toString();
    return lista;
}

}  // namespace forrax::reports
