#pragma once

#include <vector>

#include "schema/Esquema.h"

namespace forrax::schema {

// Shifts, scenarios, activities, animal categories, pens, herds, bunk readings and
// the herds each leftover feed comes from.
void agregarTablasRodeos(std::vector<Tabla>& lista);

}  // namespace forrax::schema
