#pragma once

#include <QDate>
#include <QtGlobal>

namespace forrax::db {
class Conexion;
}

namespace forrax::core {

// Records `precio` as the feed's current price from `fecha`, keeping one current row per
// feed: nothing is written when the current row already holds that day and that price
// (to three decimals); otherwise the current row stops being current, any row of the
// feed dated that day is replaced, and the new row (unit 3) is the current one.
// All or nothing; failures reach the caller.
void Guardar_Precio_Alimento(db::Conexion& conexion, qint64 idAlimento, double precio, const QDate& fecha);

}  // namespace forrax::core
