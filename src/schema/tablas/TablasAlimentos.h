#pragma once

#include <vector>

#include "schema/Esquema.h"

namespace forrax::schema {

// The feed catalogue (feeds, concentrates, site mixes and leftovers), units,
// feed and milk price histories, concentrate compositions and the mixer sheets.
void agregarTablasAlimentos(std::vector<Tabla>& lista);

}  // namespace forrax::schema
