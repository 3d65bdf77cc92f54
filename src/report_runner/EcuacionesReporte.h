#pragma once

#include <vector>

#include <QtGlobal>

#include "report_runner/ReglasEcuacion.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::report_runner {

// Stores what "Validar" changed in the expressions of a report's option (0 to 2), in one
// transaction, read afresh from the store so that nothing another workstation saved
// meanwhile is undone. Raises an error, storing nothing, when the report is no longer
// stored or an expression is longer than the store keeps.
void guardarEcuaciones(db::Conexion& conexion, qint64 idReporte, int opcion, const std::vector<CambioEcuacion>& cambios);

}  // namespace forrax::report_runner
