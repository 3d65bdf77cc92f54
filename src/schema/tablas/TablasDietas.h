#pragma once

#include <vector>

#include "schema/Esquema.h"

namespace forrax::schema {

// Rations with their ingredient lines, and the stored earlier versions of each.
void agregarTablasDietas(std::vector<Tabla>& lista);

}  // namespace forrax::schema
