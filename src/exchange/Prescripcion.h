#pragma once

#include <QDateTime>
#include <QHash>
#include <QVector>

#include "platform/base/AppError.h"
#include "trips/Viajes.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::exchange {

struct PrescripcionGuardada {
    qint64 id = 0;
    // Feeds that could not be priced; they are kept with the price 0.
    QVector<AppError> fallasPrecio{};
};

// Stores, in one transaction, a dated snapshot of the plan being sent: the trips as
// given (their feeds, leftovers, unloads with kilograms and operators), and the whole
// catalogue with type and price in force, the concentrate compositions, the herds and
// the bunk readings. `msRecetas` holds the dry matter (percent) of each ration by id,
// as the plan shows it. Returns the new prescription's id, which the tablets echo back
// with every trip they record. Any failure leaves no row of the snapshot and reaches
// the caller, which must then send nothing.
PrescripcionGuardada Guardar_Prescripciones(db::Conexion& conexion, const QVector<trips::Viaje>& viajes,
                                            const QHash<qint64, double>& msRecetas,
                                            const QDateTime& momento = QDateTime::currentDateTime());

}  // namespace forrax::exchange
