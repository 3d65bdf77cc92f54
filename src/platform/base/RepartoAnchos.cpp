/*
 * Shares a total width among columns by fixing those that fall short of their minimum and dividing
 * the rest again. Both lists must have the same length, one entry per column.
 */
#include "platform/base/RepartoAnchos.h"

#include <algorithm>
#include <numeric>

namespace forrax {

QVector<double> repartirAnchos(const QVector<double>& proporciones, const QVector<double>& minimos, double total)
{
    const int n = int(proporciones.size());
    const double necesario = std::accumulate(minimos.begin(), minimos.end(), 0.0);
    // Minimums of 60 and 90 in a total of 100 become 40 and 60.
    if (necesario >= total) {
        QVector<double> escalados(minimos);
        for (double& ancho : escalados)
            ancho = necesario > 0 ? ancho * total / necesario : total / n;
        return escalados;
    }
    // Columns whose share falls below their minimum keep the minimum; the rest share
    // what is left, until no share falls below its column's minimum.
    QVector<bool> fija(n, false);
    QVector<double> anchos(minimos);
    // A repeat happens only after another column was fixed, so the loop ends. Proportions 1, 1, 2
    // with minimums 30, 10, 10 in 100 first give 25, 25, 50; the first is fixed at 30 and the
    // others share 70 as 23.3 and 46.7.
    for (bool cambio = true; cambio;) {
        double resto = total;
        double parte = 0;
        int libres = 0;
        for (int i = 0; i < n; ++i) {
            if (fija[i]) {
                resto -= minimos[i];
            } else {
                parte += std::max(0.0, proporciones[i]);
                ++libres;
            }
        }
        cambio = false;
        for (int i = 0; i < n; ++i) {
            if (fija[i])
                continue;
            anchos[i] = parte > 0 ? std::max(0.0, proporciones[i]) / parte * resto : resto / libres;
            if (anchos[i] < minimos[i]) {
                fija[i] = true;
                anchos[i] = minimos[i];
                cambio = true;
            }
        }
    }
    return anchos;
}

}  // namespace forrax
