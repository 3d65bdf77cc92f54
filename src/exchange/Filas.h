#pragma once

#include "platform/db/Conexion.h"

namespace forrax::exchange {

// Adds a row with the columns named, the others left to their defaults; returns the
// id the database gave it.
inline QVariant insertarFila(db::Conexion& conexion, const QString& tabla, const db::ColumnValues& valores)
{
    db::NuevaFila fila = conexion.newRow(tabla);
    for (const auto& [columna, valor] : valores)
        fila.set(columna, valor);
    return fila.insert();
}

}  // namespace forrax::exchange
