#pragma once

#include <QString>

namespace forrax::core {

// One form for each kind of quantity, the same in every window, list and footer.

// Kilograms: "1.234 Kg", or with the decimals given ("1.234,50 Kg").
QString formatoKg(double kilos, int decimales = 0);
// An amount or a price in pesos: "$ 1.234,50", or with the decimals given ("$ 0,357");
// a negative one with its sign first, "-$ 1.090,00".
QString formatoPesos(double pesos, int decimales = 2);
// A unit price per kilogram with the decimals it has, at least three and at most the
// four a price is kept with: "$ 3,250", "$ 0,3575".
QString formatoPrecioKg(double precio);

}  // namespace forrax::core
