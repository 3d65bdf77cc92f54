#pragma once

namespace forrax::core {

// How far a real quantity came from its reference.
struct Puntaje {
    double diferencia = 0;  // real - reference
    double porcentaje = 0;  // the deviation in percent of the reference, made positive
    double puntaje = 0;     // 10 for no deviation down to 0
};

// The score of a loaded or unloaded quantity against its reference. With `estricto` the
// feed's strictness (1 strictest .. 10 as plain, 0 = always 0) narrows the scale.
Puntaje Calcular_Puntaje(double real, double referencia, bool estricto, double rigurosidad);

}  // namespace forrax::core
