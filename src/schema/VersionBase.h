#pragma once

#include <QString>

namespace forrax::db {
class Conexion;
}

namespace forrax::schema {

// "1.10.0" against "1.9.3", numerically, part by part: <0, 0 or >0.
int compararVersiones(const QString& a, const QString& b);
// The schema version stored in the database; "" when there is none.
QString versionGuardada(db::Conexion& conexion);
// Stores the program's version as the database's schema version.
void estamparVersion(db::Conexion& conexion, const QString& version);

enum class EstadoVersion { Igual, Anterior, Posterior };
// The schema version stored in the database against the program's. An unreadable
// version counts as older: the main window's upgrade brings it up.
EstadoVersion verificarVersion(db::Conexion& conexion, QString* guardada = nullptr);

}  // namespace forrax::schema
