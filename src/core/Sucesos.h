#pragma once

#include <QDate>
#include <QString>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::core {

// Writes one line into the event log, dated today unless another day is given.
void Grabar_Suceso(db::Conexion& conexion, const QString& descripcion, const QDate& fecha = QDate::currentDate());

struct Suceso {
    int id = 0;
    QDate fecha;
    QString descripcion;
};
// The events of the last seven days, today included: newest day first, and within a
// day the latest first.
QVector<Suceso> sucesosRecientes(db::Conexion& conexion, const QDate& hoy = QDate::currentDate());

}  // namespace forrax::core
