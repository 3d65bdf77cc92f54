#pragma once

#include <vector>

#include "schema/Esquema.h"

namespace forrax::schema {

// The planned trips of the mixer wagons with their unloads, leftover loads and operators.
void agregarTablasViajes(std::vector<Tabla>& lista);

}  // namespace forrax::schema
