#pragma once

#include <QDate>
#include <QString>

namespace forrax::db {
class Conexion;
}

namespace forrax::exchange {

// Books the automatic trips of the days up to today once a day whatever the number of
// workstations: the workstation that records the day's claim books them, in the same
// transaction, so that a booking that fails leaves the day unclaimed for the next
// start. True when this call booked; false when the day was already claimed. The
// booking's failure is raised as AppError after the rollback.
bool importarUnaVezPorDia(db::Conexion& conexion, const QDate& hoy, const QString& puesto);

}  // namespace forrax::exchange
