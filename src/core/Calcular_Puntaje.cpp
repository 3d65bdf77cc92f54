/*
 * Turns a deviation into a score from 0 to 10, then optionally rescales it by strictness.
 */
#include "core/Calcular_Puntaje.h"

#include <cmath>

namespace forrax::core {

Puntaje Calcular_Puntaje(double real, double referencia, bool estricto, double rigurosidad)
{
    Puntaje p;
    p.diferencia = real - referencia;
    // Nothing was asked for: whatever came is a full deviation.
    p.porcentaje = referencia == 0 ? 100 : std::fabs(p.diferencia / referencia * 100);
    p.puntaje = p.porcentaje < 100 ? (100 - p.porcentaje) / 10 : 0;
    if (estricto) {
        if (rigurosidad == 0) {
            p.puntaje = 0;
        } else {
            // With rigurosidad 5, a score of 8 becomes (8 - 5) / 5 * 10 = 6, and a score of 5 or
            // less ends at 0.
            p.puntaje = (p.puntaje - (10 - rigurosidad)) / rigurosidad * 10;
            if (p.puntaje < 0)
                p.puntaje = 0;
        }
    }
    if (p.puntaje > 10)
        p.puntaje = 0;
    return p;
}

}  // namespace forrax::core
