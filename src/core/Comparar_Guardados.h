#pragma once

#include <QList>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::core {

// For each downloaded trip, in order, whether it is already stored (a lectura_viajes row
// with its id), so that the download window marks it and the storing step skips it.
// Failures go up to the download window, which tells them.
QVector<bool> Comparar_Guardados(db::Conexion& conexion, const QList<qint64>& idsViajes);

}  // namespace forrax::core
