#pragma once

#include <vector>

#include "schema/Paso.h"

namespace forrax::schema {

// The upgrade steps that repair or complete data rather than change tables:
// unloads ordered by herd priority, stock vouchers of an older form, the unloads
// and prescribed kilograms that older downloads left out.
std::vector<Paso> pasosDatos();

}  // namespace forrax::schema
