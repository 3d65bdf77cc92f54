#pragma once

#include <QtGlobal>

namespace forrax::db {
class Conexion;
}

namespace forrax::core {

// The dry matter of a feed (a fraction of its weight as fed) to two decimals, as every
// ration computation uses it; 0 when there is no such feed. Database failures reach the caller.
double Buscar_MS_A(db::Conexion& conexion, qint64 idAlimento);

}  // namespace forrax::core
