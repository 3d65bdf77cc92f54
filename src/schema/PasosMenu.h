#pragma once

#include <vector>

#include "schema/Paso.h"

namespace forrax::schema {

// The upgrade steps 1 to 7, which bring the ribbon's menu rows of a database of
// any age to the current menu:
//  1-5  add "Lectura de Comedero", "Viajes Faltantes", "Grafico de Horarios",
//       "Comparativo Prescripto Vs Real" and "Bonificacion Operarios" to the
//       queries tab when they are missing;
//  6    rewrite the sub-entries of "Mantenimiento de Tablas" when "Mixers" is missing;
//  7    delete the entries that the program no longer has.
// Captions are matched without regard to case, accents or surrounding blanks.
std::vector<Paso> pasosMenu();

} // namespace forrax::schema
