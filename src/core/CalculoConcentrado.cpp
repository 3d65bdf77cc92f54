/*
 * Derives as-fed kilograms, proportions and the overall dry matter of a concentrate from its rows.
 */
#include "core/CalculoConcentrado.h"

#include "core/Redondeo.h"

namespace forrax::core {

double kgTalCualGuardado(const FilaComposicion& fila)
{
    return fila.materiaSeca != 0 ? fila.kgMateriaSeca / fila.materiaSeca : 0;
}

void proporcionesDesdeMateriaSeca(QVector<FilaComposicion>& filas)
{
    double total = 0;
    for (const FilaComposicion& fila : filas)
        total += fila.kgTalCual.value_or(0);
    if (total == 0)
        return;
    // Rows holding 30 and 50 kg make a total of 80, so they get 37.5 and 62.5.
    for (FilaComposicion& fila : filas)
        if (fila.kgTalCual)
            fila.proporcion = redondear(*fila.kgTalCual / (total / 100), 2);
}

std::optional<double> materiaSecaConcentrado(const QVector<FilaComposicion>& filas)
{
    double ponderada = 0;
    double proporciones = 0;
    for (const FilaComposicion& fila : filas) {
        // Left out of both sums, so a row without a feed does not dilute the average.
        if (fila.idAlimento == 0)
            continue;
        ponderada += fila.proporcion * fila.materiaSeca;
        proporciones += fila.proporcion;
    }
    if (proporciones == 0)
        return std::nullopt;
    return ponderada / proporciones;
}

}  // namespace forrax::core
