#include "core/FormatoTipos.h"

#include "core/Formato.h"

namespace forrax::core {

QString formatoKg(double kilos, int decimales)
{
    return formatoNumero(kilos, decimales) + QStringLiteral(" Kg");
}

QString formatoPesos(double pesos, int decimales)
{
    return QStringLiteral("$ ") + formatoNumero(pesos, decimales);
}

}  // namespace forrax::core
