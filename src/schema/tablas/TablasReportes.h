#pragma once

#include <vector>

#include "schema/Esquema.h"

namespace forrax::schema {

// User-defined reports with their options, charts, groupings and totals, and the
// printing scratch table.
void agregarTablasReportes(std::vector<Tabla>& lista);

}  // namespace forrax::schema
