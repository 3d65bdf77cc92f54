/*
 * Brings stored rations in line with a feed's new dry matter: it lists the rations that use the
 * feed, then loads, adjusts, balances and stores them one by one in a single transaction.
 */
#include "core/Recalcular_Dietas.h"

#include "core/CalculoRacion.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::core {

// EXISTS yields a ration once even when several of its lines hold the feed.
void Recalcular_Dietas(db::Conexion& conexion, double msNueva, qint64 idAlimento)
{
    // Lines left behind by a deleted ration belong to no ration and are not touched.
    const db::Recordset dietas = conexion.query(
        QStringLiteral("SELECT d.id_dieta, d.nominal FROM dietas d WHERE EXISTS "
                       "(SELECT 1 FROM detalle_dieta det WHERE det.id_dieta = d.id_dieta AND det.id_alim = ?) "
                       "ORDER BY d.id_dieta"),
        {idAlimento});
    db::Transaccion transaccion(conexion);
    for (int fila = 0; fila < dietas.RecordCount(); ++fila) {
        CalculoRacion racion(conexion, qint64(db::comoNumero(dietas.at(fila, 0))));
        // Set before balancing, so that the balance works with the new value.
        racion.fijarMateriaSeca(idAlimento, msNueva);
        racion.balancear(db::comoNumero(dietas.at(fila, 1)));
        racion.guardar(true);
    }
    transaccion.commit();
}

}  // namespace forrax::core
