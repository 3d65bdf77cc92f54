#pragma once

#include <QDate>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::exchange {

// Books the automatic-trip templates that are due into the trip-reading tables, as
// trips made on the desktop: a template whose `Actualizado` holds a day before `hoy`
// and whose `fecha` is not after `hoy` gets one trip for each day after `Actualizado`
// through `hoy`, none before its `fecha`, and `Actualizado` becomes `hoy`. A template
// without `Actualizado` is not booked yet. Every day of a template takes the herds' heads of now: each unload
// its kilograms per head times the heads, in whole kilograms; each load its share of
// the trip's kilograms, which are the sum of its unloads. Booked days carry no time of
// day. All of it in one transaction (joining the caller's); returns the trips booked.
int reservarViajesAutomaticos(db::Conexion& conexion, const QDate& hoy);

// The same booking for the templates given alone: those a save has just written, which
// must not wait for a booking of the day that may have run already.
int reservarPlantillas(db::Conexion& conexion, const QDate& hoy, const QVector<qint64>& plantillas);

}  // namespace forrax::exchange
