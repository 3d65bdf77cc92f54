#pragma once

#include <QString>

#include "platform/base/AppError.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::schema {

// "1.10.0" against "1.9.3", numerically, part by part: <0, 0 or >0.
int compararVersiones(const QString& a, const QString& b);
// The schema version stored in the database; "" when there is none.
QString versionGuardada(db::Conexion& conexion);
// Whether this program stamped the database's version, as opposed to the older program,
// whose installations stamp their own numbers ("5.2.11") and are upgraded by the steps.
bool versionPropia(db::Conexion& conexion);
// Stores `version` as the database's schema version, marked as this program's. The
// table must have its marker column, which the upgrade adds.
void estamparVersion(db::Conexion& conexion, const QString& version);

enum class EstadoVersion { Igual, Anterior, Posterior };
// The schema version stored in the database against the program's. An unreadable
// version, or one the older program stamped whatever its number, counts as older:
// the main window's upgrade brings it up. Only a version this program stamped can be
// newer.
EstadoVersion verificarVersion(db::Conexion& conexion, QString* guardada = nullptr);

// Caption of the refusal of a database a newer program made.
inline const QString kTituloVersiones = QStringLiteral("Error de Versiones");
// Its text: the database's version against this program's, and what to do.
QString textoVersionPosterior(const QString& guardada);

// Thrown where a database a newer program made is refused; its description is the
// text above, shown under kTituloVersiones.
class VersionPosterior : public AppError {
public:
    explicit VersionPosterior(const QString& guardada);
};

}  // namespace forrax::schema
