#pragma once

#include <vector>

#include "schema/Esquema.h"

namespace forrax::schema {

// The history of corrections made to recorded loads and unloads.
void agregarTablasAuditoria(std::vector<Tabla>& lista);

}  // namespace forrax::schema
