#pragma once

#include <QString>

namespace forrax::db {
class Conexion;
}

namespace forrax::core {

enum class TipoEliminacion { Alimento, Concentrado };

// Why a feed or a concentrate may not be deleted: the ration, or else the concentrate,
// that uses it; empty when nothing does. Deletes nothing. A concentrate's own composition
// does not hold it back. Failures reach the caller.
QString Verificar_Eliminacion(db::Conexion& conexion, qint64 id, TipoEliminacion tipo);

}  // namespace forrax::core
