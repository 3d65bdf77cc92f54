#pragma once

#include <QStringList>

#include "platform/db/ConnectionSettings.h"
#include "schema/Esquema.h"

namespace forrax::schema {

// The statements that create a table, with its indexes, on the given engine.
QStringList ddlTabla(const Tabla& tabla, db::Engine engine);
// The statement that appends a column to an existing table.
QString ddlAgregarColumna(const Tabla& tabla, const Columna& columna, db::Engine engine);
// The column's type and constraints as the engine writes them.
QString definicionColumna(const Columna& columna, db::Engine engine);

}  // namespace forrax::schema
