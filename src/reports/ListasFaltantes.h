#pragma once

#include <QStringList>
#include <QVector>

#include "audit/ListasAuditoria.h"

namespace forrax::reports {

// The filter lists of the missing-trips report: the scenarios by name with their ids,
// the shifts with their ids, and the recipes of the planned trips by name.
QVector<audit::OpcionFiltro> escenariosFaltantes(db::Conexion& conexion);
QVector<audit::OpcionFiltro> turnosFaltantes(db::Conexion& conexion);
QStringList recetasPlaneadas(db::Conexion& conexion);

}  // namespace forrax::reports
