#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QVector>

#include "schema/Esquema.h"
#include "schema/Paso.h"

namespace forrax::schema {

// The upgrade steps that the schema list itself describes: each table and each
// column that carries a step number is created or appended by that step.
std::vector<Paso> pasosDeTablas();

// Creates the tables of the base schema that the database lacks, in their base form.
void crearTablasBase(db::Conexion& conexion);

// Appends a column that the table lacks, as the step that brings it does:
// existing rows keep their values and take the column's fill value.
void agregarColumna(db::Conexion& conexion, const Tabla& tabla, const Columna& columna);

bool tieneColumna(db::Conexion& conexion, const QString& tabla, const QString& columna);
// The indexes of the schema list that the database lacks, on the tables and columns it
// has: a database made by the older program carries none of them. With `paso`, only the
// indexes of that step.
QVector<std::pair<const Tabla*, Indice>> indicesFaltantes(db::Conexion& conexion, std::optional<int> paso = {});

}  // namespace forrax::schema
