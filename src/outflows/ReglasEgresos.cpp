#include "outflows/ReglasEgresos.h"

#include "core/Formato.h"
#include "core/Redondeo.h"
#include "platform/base/AppError.h"

namespace forrax::outflows {

KgRodeo kgRodeo(double kgCab, qint64 cabezas)
{
    const double redondeado = core::redondear(kgCab, 2);
    return {redondeado, core::redondear(redondeado * double(cabezas), 0)};
}

std::optional<KgRodeo> porCabeza(const QString& tecleado, qint64 cabezas)
{
    const std::optional<double> kg = core::leerNumeroTecleado(tecleado.trimmed());
    if (!kg)
        return std::nullopt;
    return kgRodeo(*kg, cabezas);
}

std::optional<KgRodeo> porTotal(const QString& tecleado, qint64 cabezas)
{
    const std::optional<double> kg = core::leerNumeroTecleado(tecleado.trimmed());
    if (!kg)
        return std::nullopt;
    if (cabezas == 0)
        throw AppError(AppError::kDivisionByZero, QStringLiteral("División por cero"));
    const double kgTotal = core::redondear(*kg, 0);
    return KgRodeo{core::redondear(kgTotal / double(cabezas), 2), kgTotal};
}

std::optional<double> kgCabDeDescarga(double kgReal, double cabezas)
{
    if (cabezas == 0)
        return std::nullopt;
    return core::redondear(kgReal / cabezas, 2);
}

}  // namespace forrax::outflows
