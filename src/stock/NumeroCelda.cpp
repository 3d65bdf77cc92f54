/*
 * Reads typed cell numbers with the dot as decimal mark, and rejects infinities, NaN and
 * magnitudes from 1e15 upwards.
 */
#include "stock/NumeroCelda.h"

#include <cmath>

#include "core/Formato.h"

namespace forrax::stock {

namespace {
constexpr double kLimite = 1e15;
}

std::optional<double> leerNumeroCelda(const QString& texto)
{
    return core::leerNumeroTecleado(texto, core::MarcaTecleada::PuntoDecimal);
}

bool numeroCeldaEnRango(double valor)
{
    return std::isfinite(valor) && std::abs(valor) < kLimite;
}

}  // namespace forrax::stock
