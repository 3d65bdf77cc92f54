#pragma once

#include <vector>

#include <QList>
#include <QStringList>

#include "schema/Fase.h"
#include "schema/Paso.h"

namespace forrax::schema {

struct ResultadoActualizacion {
    bool ejecutada = false;  // false when the database was already at the program's version
    QList<int> aplicados;    // the steps whose change was made
    QStringList fallas;      // one message per step that failed
    bool ok() const { return fallas.isEmpty(); }
};

// Every step of the schema upgrade, in the order they run.
std::vector<Paso> pasosActualizacion();

// Brings a database whose schema version is older than the program's, or was stamped
// by the older program, up to the program's: every step whose change is missing is
// made; a step that fails is reported and logged, and the others go on. The version is stamped only when no step failed,
// so that a failed step runs again at the next start. The upgrade is announced to
// `fase` only when there is one to run. A database this program stamped with a newer
// version is refused with VersionPosterior, untouched.
ResultadoActualizacion Comprobar_Tablas(db::Conexion& conexion, const Fase& fase = {});

}  // namespace forrax::schema
