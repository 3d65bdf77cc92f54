#pragma once

#include <QVector>

namespace forrax {

// Widths that fill `total`: in proportion to `proporciones`, but no column narrower
// than its minimum; the room a narrow column needs is taken from the others in
// proportion to their share. When the minimums alone take more than the total, they
// are scaled down to it.
QVector<double> repartirAnchos(const QVector<double>& proporciones, const QVector<double>& minimos, double total);

}  // namespace forrax
