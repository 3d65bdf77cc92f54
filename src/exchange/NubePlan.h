#pragma once

#include <functional>

#include <QString>
#include <QVector>

#include "exchange/NubeSql.h"
#include "exchange/PlanEnvio.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::core {
struct AjustesNube;
struct Empresa;
}  // namespace forrax::core

namespace forrax::exchange {

// The rows of one set of the plan as one INSERT into the service's table of the set.
InsercionNube insercionNube(ConjuntoPlan conjunto, const QVector<FilaPlan>& filas, const QString& cliente);

enum class EnvioPlan { Enviado, ClienteRechazado, Rechazado };

// Sends the plan to the cloud service, its database or its web script as `modo` says:
// the client check of the company's client id and password; the prescription snapshot
// (when it cannot be stored nothing is sent); then the fourteen deletes of the
// client's plan and every insert that has rows, together, so that a plan the service
// refuses leaves the previous one in place. `mensaje` shows each phase. `trasComprobar`
// runs once the client passed the check, before the snapshot is stored, for what goes
// to the cloud along with the plan. Failures of the service, the database or the reply
// raise FallaEnvio.
EnvioPlan enviarPlanANube(db::Conexion& conexion, ModoNube modo, const core::Empresa& empresa,
                          const core::AjustesNube& ajustes, const Plan& plan, const AvisoEnvio& mensaje,
                          const std::function<void()>& trasComprobar = {});

}  // namespace forrax::exchange
