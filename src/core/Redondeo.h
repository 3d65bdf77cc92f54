#pragma once

namespace forrax::core {

// A number rounded to some decimals the way the program shows it and reads it back:
// halves away from zero on the decimal value the number was written as (2.675 gives 2.68).
double redondear(double valor, int decimales);

}  // namespace forrax::core
