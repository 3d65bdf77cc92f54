#include "core/FormatoTipos.h"

#include "core/Formato.h"

namespace forrax::core {

QString formatoKg(double kilos, int decimales)
{
    return formatoNumero(kilos, decimales) + QStringLiteral(" Kg");
}

QString formatoPesos(double pesos)
{
    return QStringLiteral("$ ") + formatoNumero(pesos, 2);
}

}  // namespace forrax::core
