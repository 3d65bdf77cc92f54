/*
 * Adds the unit or currency to numbers that formatoNumero writes in the program's locale.
 */
#include "core/FormatoTipos.h"

#include "core/Formato.h"
#include "core/Redondeo.h"

namespace forrax::core {

QString formatoKg(double kilos, int decimales)
{
    return formatoNumero(kilos, decimales) + QStringLiteral(" Kg");
}

QString formatoPesos(double pesos, int decimales)
{
    // The sign goes before the currency, as an amount is written: "-$ 1.090,00".
    const QString numero = formatoNumero(pesos, decimales);
    const QString menos = localePrograma().negativeSign();
    if (numero.startsWith(menos))
        return menos + QStringLiteral("$ ") + numero.mid(menos.size());
    return QStringLiteral("$ ") + numero;
}

QString formatoPrecioKg(double precio)
{
    constexpr int kDecimalesPrecio = 4;
    const double guardado = redondear(precio, kDecimalesPrecio);
    // Three decimals are enough when rounding to them changes nothing: 3.25 stays equal and shows
    // "3,250" in Spanish, while 0.3575 changes and keeps all four.
    return formatoPesos(guardado, redondear(guardado, kDecimalesPrecio - 1) == guardado ? 3 : kDecimalesPrecio);
}

}  // namespace forrax::core
