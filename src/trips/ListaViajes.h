#pragma once

#include <QVector>

#include "trips/Viajes.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::trips {

// Works the saved trips out as they would be prescribed today: from the herds' present
// heads, their bunk readings under each trip's scenario and the rations as they stand
// now, each trip gets its kilograms, its feeds, its leftovers' and its unloads' kilograms.
// A few queries, however many trips. A trip that cannot be worked out (its ration gone,
// a ration without dry matter) weighs 0 and shows no feeds; an unload to a herd that no
// longer exists weighs nothing.
void calcularViajes(db::Conexion& conexion, QVector<Viaje>& viajes);

}  // namespace forrax::trips
