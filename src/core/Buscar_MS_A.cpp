/*
 * Reads one feed's dry matter by id and rounds it, so a stored 0.876 is used as 0.88.
 */
#include "core/Buscar_MS_A.h"

#include "core/Redondeo.h"
#include "platform/db/Conexion.h"

namespace forrax::core {

double Buscar_MS_A(db::Conexion& conexion, qint64 idAlimento)
{
    const QVariant ms = conexion.scalar(QStringLiteral("SELECT ms FROM alimentos WHERE id = ?"), {idAlimento});
    return redondear(db::comoNumero(ms), 2);
}

}  // namespace forrax::core
