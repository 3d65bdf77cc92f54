/*
 * Looks for a use of a feed or concentrate that stands in the way of deleting it, first in rations
 * and then in concentrates. The first use found ends the search and is named in the message.
 */
#include "core/Verificar_Eliminacion.h"

#include "platform/db/Conexion.h"

namespace forrax::core {

QString Verificar_Eliminacion(db::Conexion& conexion, qint64 id, TipoEliminacion tipo)
{
    // The type only chooses the wording; both kinds go through the same two queries.
    const bool alimento = tipo == TipoEliminacion::Alimento;
    const db::Recordset receta = conexion.query(
        QStringLiteral("SELECT d.descripcion FROM dietas d INNER JOIN detalle_dieta det ON d.id_dieta = det.id_dieta "
                       "WHERE det.id_alim = ? ORDER BY d.id_dieta"),
        {id});
    // Only the ration with the lowest id is named, even when several use it. The inner join skips
    // lines whose ration no longer exists.
    if (!receta.empty())
        return (alimento ? QStringLiteral("No se puede eliminar el alimento por que pertenece a la Receta: ")
                         : QStringLiteral("No se puede eliminar el Concentrado por que pertenece a la Receta: ")) +
               receta[0].toString();

    const db::Recordset concentrado = conexion.query(
        QStringLiteral("SELECT d.descripcion FROM alimentos d INNER JOIN detalle_concentrado det ON d.id = det.id_con "
                       "WHERE det.id_ali = ? AND d.id <> ? ORDER BY d.id"),
        {id, id});
    if (!concentrado.empty())
        return (alimento ? QStringLiteral("No se puede eliminar el alimento por que pertenece al Concentrado: ")
                         : QStringLiteral("No se puede eliminar el Concentrado por que pertenece a otro Concentrado: ")) +
               concentrado[0].toString();
    return {};
}

}  // namespace forrax::core
