#pragma once

#include <vector>

#include "schema/Esquema.h"

namespace forrax::schema {

// The tables that start-up and login need: users, user types, company settings,
// option flags, schema version and event log.
void agregarTablasArranque(std::vector<Tabla>& lista);

}  // namespace forrax::schema
