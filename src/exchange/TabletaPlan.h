#pragma once

#include <functional>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/base/AppError.h"
#include "trips/Viajes.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::exchange {

class EnvioTableta;

// One row of the plan as the tablet receives it: the table's key and the row's
// values in the table's column order, the client id left out.
struct FilaPlan {
    QString clave;
    QStringList valores;
};

// The tuple of a row: "('" + client id + "','" + values joined by "','" + "'),".
QString tupla(const QString& idCliente, const QStringList& valores);

// The plan being sent: the listed trips with the dry matter (percent) of their rations.
struct Plan {
    QVector<trips::Viaje> viajes;
    QHash<qint64, double> msRecetas;
};

// The rows a tablet needs to work the plan, in the order they travel: each trip
// followed by its leftovers and unloads, then the herds, the plan's rations and their
// lines, the operators, the feeds with their prices, the concentrates (named with the
// prescription `idPres`) and their lines. Operators' passwords go as stored.
QVector<FilaPlan> filasParaTableta(db::Conexion& conexion, const Plan& plan, qint64 idPres);

// Where a sending failed, for the message that names the routine.
struct FallaEnvio {
    QString rutina;
    AppError error;
};

// Sends the plan to the tablet connected on `enlace`: the prescription snapshot first
// (when it cannot be stored nothing is sent), then every row and the end marker.
// `mensaje` shows each phase. Returns the prescription's id; failures raise FallaEnvio.
qint64 enviarPlanATableta(db::Conexion& conexion, EnvioTableta& enlace, const Plan& plan, const QString& idCliente,
                          const std::function<void(const QString&)>& mensaje);

}  // namespace forrax::exchange
