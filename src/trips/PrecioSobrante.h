#pragma once

#include <QtGlobal>

namespace forrax::db {
class Conexion;
}

namespace forrax::trips {

// The scenario whose trips price the leftovers, whatever scenario the planner shows.
inline constexpr qint64 kEscenarioBase = 1;

// The price per kilogram as fed of a leftover feed: that of the ration mixed by the first
// trip (lowest id) of the base scenario that unloads to the herd the leftover comes from
// and loads a plain feed with a current price. Its plain feeds count at their current
// prices, its concentrates at their prices worked out from their components; plain feeds
// without a current price count for nothing. 0 when the leftover has no herd, no such trip
// exists or the counted lines weigh nothing. A concentrate whose proportions add up to 0
// has no price: the AppError is thrown to the caller rather than a wrong price given.
double Buscar_Precio_Sobrante(db::Conexion& conexion, qint64 idSobrante);

}  // namespace forrax::trips
