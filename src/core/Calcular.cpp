#include "core/Calcular.h"

#include "core/CalculoRacion.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"

namespace forrax::core {

double materiaSecaRacion(db::Conexion& conexion, qint64 idDieta, double nominal)
{
    CalculoRacion racion(conexion, idDieta);
    const double real = racion.balancear(nominal);
    if (racion.aguaCambiada())
        racion.guardar(false);
    return real;
}

std::optional<double> Calcular(db::Conexion& conexion, qint64 idDieta, double nominal)
{
    try {
        return materiaSecaRacion(conexion, idDieta, nominal);
    } catch (const AppError& error) {
        dialogs().critical(mensajeError(error, QStringLiteral("Calcular"), QStringLiteral("Módulo Module1")),
                           QStringLiteral("Error en Calcular "));
        return std::nullopt;
    }
}

}  // namespace forrax::core
