#pragma once

#include <QString>

namespace forrax::db {
class Conexion;
}

namespace forrax::core {

// The next operation number of a kind of stock voucher: counts with `recuento`, else
// productions with `produccion`, else any voucher. It is the number of the voucher with
// the latest date, plus one, without leading zeros ("1" when there is none). A failure
// (a number that is not a whole number: error 13, or none: 94) goes up to the window that asked.
QString Buscar_Numeros_Stock(db::Conexion& conexion, bool recuento, bool produccion);

// Whether a voucher of the first kind set among purchases, counts and productions already
// has the number; when it does, the user is told. No kind set: false. Failures go up.
bool Comprobar_Numeros_Stock(db::Conexion& conexion, const QString& numero, bool compra, bool recuento,
                             bool produccion);

}  // namespace forrax::core
