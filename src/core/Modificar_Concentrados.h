#pragma once

#include <QtGlobal>

namespace forrax::db {
class Conexion;
}

namespace forrax::core {

// After a feed's dry matter changed: every concentrate that contains it, directly or
// through other concentrates, and every site mix gets its composition recomputed from
// the components' current dry matter. Rows that carry kilograms of dry matter get as-fed
// proportions that are their share of the as-fed total of those rows; rows typed as
// as-fed proportions keep them. Then the concentrate's own dry matter is updated, so that
// the concentrates that contain it follow. Each concentrate is done once, after the ones
// it contains, so a concentrate that contains itself ends the walk.
// A failure undoes all of it and goes up, kind kept, to the save that called, whose
// window tells it.
void Modificar_Concentrados(db::Conexion& conexion, qint64 idAlimento);

}  // namespace forrax::core
