#pragma once

#include <QtGlobal>

namespace forrax::db {
class Conexion;
}

namespace forrax::exchange {

// Trips made on the desktop take negative ids, so that they never meet the ids the
// tablets give: the next one is one below the lowest negative id stored, -1 for the
// first. A writer that stores several trips takes it once and counts down from it,
// inside the transaction that stores them.
qint64 proximoIdViajeEscritorio(db::Conexion& conexion);

}  // namespace forrax::exchange
