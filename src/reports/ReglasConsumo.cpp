/*
 * Computes a herd's daily feed and production figures, mostly as optionals that stay empty when
 * the divisor is unusable.
 */
#include "reports/ReglasConsumo.h"

#include <cmath>

namespace forrax::reports {

std::optional<double> celdaAlimento(double kilos, double kilosMs, double cabezas, VistaConsumo vista)
{
    const double k = vista.materiaSeca ? kilosMs : kilos;
    return vista.totales ? std::optional<double>(k) : porCabeza(k, cabezas);
}

std::optional<double> porCabeza(double kilos, double cabezas)
{
    if (cabezas <= 0)
        return std::nullopt;
    return kilos / cabezas;
}

double promedioProduccion(double produccion, double cabezas)
{
    if (cabezas <= 0)
        return 0;
    // Scaling by 10 keeps one decimal: 1234 / 50 = 24.68, then 246.8, rounded to 247, gives 24.7.
    return std::round(produccion / cabezas * 10) / 10;
}

std::optional<double> porcentajeMs(double kilosTc, double kilosMs)
{
    if (kilosTc == 0)
        return std::nullopt;
    return kilosMs / kilosTc * 100;
}

std::optional<double> conversion(double promedio, double kilosMsPorCabeza)
{
    // promedioProduccion returns 0 without heads, so a 0 here counts as no figure.
    if (promedio == 0 || kilosMsPorCabeza == 0)
        return std::nullopt;
    return promedio / kilosMsPorCabeza;
}

}  // namespace forrax::reports
