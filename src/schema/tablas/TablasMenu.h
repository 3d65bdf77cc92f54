#pragma once

#include <vector>

#include "schema/Esquema.h"

namespace forrax::schema {

// The ribbon's tabs, entries and sub-entries, what each user type may not use, and
// the reminder notes.
void agregarTablasMenu(std::vector<Tabla>& lista);

}  // namespace forrax::schema
