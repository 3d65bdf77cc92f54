#pragma once

#include <vector>

#include "schema/Esquema.h"

namespace forrax::schema {

// Milk production: one record per milking with one line per herd.
void agregarTablasProduccion(std::vector<Tabla>& lista);

}  // namespace forrax::schema
