#pragma once

#include <QVector>

#include "trips/Viajes.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::trips {

// The planned trips that pass the filter, by date, then in the plan's order (`orden`),
// then by start time, with their unloads (by unloading order), leftovers and operators
// and the current names of their ration and scenario. Four queries for a day's plan, never
// one per trip. Kilograms and feeds are left to the load calculation.
QVector<Viaje> leerViajes(db::Conexion& conexion, const FiltroViajes& filtro);

}  // namespace forrax::trips
