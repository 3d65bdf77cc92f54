#pragma once

#include <QSet>
#include <QVector>

#include "trips/Viajes.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::trips {

// Stores new trips, in one transaction, with their unloads, leftovers and operators, and
// gives each its id. They follow the plan already saved for their day, in the order given.
// Any failure stores none of them and reaches the caller.
void agregarViajes(db::Conexion& conexion, QVector<Viaje>& viajes);

// Replaces a saved trip (by its id) with the one given, in one transaction: its columns
// but the id and the order, and its unloads, leftovers and operators as a whole. An
// unload to a herd the trip already had keeps its grouping flag. A trip deleted meanwhile
// (error 3021) or any failure leaves the trip as it was and reaches the caller.
void modificarViaje(db::Conexion& conexion, const Viaje& viaje);

// Deletes the trips with their unloads, leftovers and operators, all or none.
void eliminarViajes(db::Conexion& conexion, const QVector<qint64>& ids);

// Stores the order the trips are listed in, in one transaction: the listed trips take
// among themselves the order numbers they held (made distinct), so that trips outside
// the list keep their place.
void guardarOrden(db::Conexion& conexion, const QVector<qint64>& idsEnOrden);

// The list after moving each selected trip one place down (`paso` 1) or up (-1). When a
// selected trip has no neighbour that way, nothing moves.
QVector<qint64> moverViajes(const QVector<qint64>& ids, const QSet<qint64>& seleccion, int paso);

}  // namespace forrax::trips
