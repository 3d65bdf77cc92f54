#pragma once

#include <QStringList>

#include "platform/db/ConnectionSettings.h"
#include "schema/Esquema.h"

namespace forrax::schema {

// The statements that create a table, with its indexes, on the given engine.
QStringList ddlTabla(const Tabla& tabla, db::Engine engine);
// The table as it stands after the upgrade step `paso`: the columns, indexes and
// relations whose columns exist by then.
Tabla tablaEnPaso(const Tabla& tabla, int paso);
// The statement that creates one index of the table.
QString ddlIndice(const Tabla& tabla, const Indice& indice);
// The statements that create every index of the table.
QStringList ddlIndices(const Tabla& tabla);
// The statements that create the indexes of a table that hold the column.
QStringList ddlIndicesDeColumna(const Tabla& tabla, const QString& columna, int paso);
// The statement that appends a column to an existing table.
QString ddlAgregarColumna(const Tabla& tabla, const Columna& columna, db::Engine engine);
// The column's type and constraints as the engine writes them.
QString definicionColumna(const Columna& columna, db::Engine engine);

}  // namespace forrax::schema
