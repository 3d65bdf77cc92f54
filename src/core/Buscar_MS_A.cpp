#include "core/Buscar_MS_A.h"

#include "core/Redondeo.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/db/Conexion.h"

namespace forrax::core {

double materiaSecaAlimento(db::Conexion& conexion, qint64 idAlimento)
{
    const QVariant ms = conexion.scalar(QStringLiteral("SELECT ms FROM alimentos WHERE id = ?"), {idAlimento});
    return redondear(db::comoNumero(ms), 2);
}

std::optional<double> Buscar_MS_A(db::Conexion& conexion, qint64 idAlimento)
{
    try {
        return materiaSecaAlimento(conexion, idAlimento);
    } catch (const AppError& error) {
        dialogs().critical(mensajeError(error, QStringLiteral("Buscar_MS_A"), QStringLiteral("Módulo Module1")),
                           QStringLiteral("Error en Buscar_MS_A "));
        return std::nullopt;
    }
}

}  // namespace forrax::core
