#pragma once

#include <QString>
#include <QVector>

#include "exchange/PlanEnvio.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::exchange {

class EnvioTableta;

// The rows of the plan that a tablet takes, in their order: those of the sets that
// have a key. Trip operators, activities, scenarios and bunk readings stay behind.
QVector<FilaPlan> filasParaTableta(const QVector<FilaPlan>& filas);

// Sends the plan to the tablet connected on `enlace`: the prescription snapshot first
// (when it cannot be stored nothing is sent), then every row as its set's key and
// tuple, values as they are, and the end marker. `mensaje` shows each phase. Returns
// the prescription's id; failures raise FallaEnvio.
qint64 enviarPlanATableta(db::Conexion& conexion, EnvioTableta& enlace, const Plan& plan, const QString& idCliente,
                          const AvisoEnvio& mensaje);

}  // namespace forrax::exchange
