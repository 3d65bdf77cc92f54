#pragma once

#include <vector>

#include "schema/Esquema.h"

namespace forrax::schema {

// Adds every table of the database to the list, parents before children.
void agregarTablas(std::vector<Tabla>& lista);

}  // namespace forrax::schema
