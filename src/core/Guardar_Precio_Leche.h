#pragma once

#include <QDate>

namespace forrax::db {
class Conexion;
}

namespace forrax::core {

// The milk price from `dia` on: the day's row takes the price, or a row is added for the
// day. A failure raises the error, for the window to tell.
void Guardar_Precio_Leche(db::Conexion& conexion, double precio, const QDate& dia);

}  // namespace forrax::core
