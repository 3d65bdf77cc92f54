#pragma once

#include <vector>

#include "schema/Esquema.h"

namespace forrax::schema {

// What goes to and comes back from the mixer wagons: the prescription snapshots,
// the recorded trips with their loads, unloads and concentrate components, the
// mixer registry and the templates of automatic feed outflows.
void agregarTablasIntercambio(std::vector<Tabla>& lista);

}  // namespace forrax::schema
