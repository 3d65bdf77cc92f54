#pragma once

#include <vector>

#include "schema/Esquema.h"

namespace forrax::schema {

// Stock vouchers with their lines, and the purchase lots priced first in, first out.
void agregarTablasStock(std::vector<Tabla>& lista);

}  // namespace forrax::schema
