#pragma once

#include <functional>

#include <QDate>
#include <QString>

namespace forrax::db {
class Conexion;
}

namespace forrax::exchange {

// The booking of the automatic trips of the days up to today into the trip-reading
// tables. The routine belongs to the trip-reading side; the shell sets it here.
using ReservaViajesAutomaticos = std::function<void(db::Conexion&)>;
ReservaViajesAutomaticos& reservaViajesAutomaticos();

// Runs the booking once a day whatever the number of workstations: the workstation
// that records the day's claim runs it, in the same transaction, so that a booking
// that fails leaves the day unclaimed for the next start. True when this call booked;
// false when the day was already claimed or no booking routine is set. The booking's
// failure is raised as AppError after the rollback.
bool importarUnaVezPorDia(db::Conexion& conexion, const QDate& hoy, const QString& puesto,
                          const ReservaViajesAutomaticos& reservar);

}  // namespace forrax::exchange
