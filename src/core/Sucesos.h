#pragma once

#include <QDate>
#include <QString>

namespace forrax::db {
class Conexion;
}

namespace forrax::core {

// Writes one line into the event log, dated today unless another day is given.
void Grabar_Suceso(db::Conexion& conexion, const QString& descripcion, const QDate& fecha = QDate::currentDate());

}  // namespace forrax::core
