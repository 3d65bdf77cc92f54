#pragma once

#include <optional>

#include <QDate>
#include <QString>

#include "schema/Depuracion.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::stock {

// The count voucher "Ajuste por Backup al dd/mm/yyyy", dated `dia`, that carries over every
// feed's stock at the start of that day (the balance of everything dated before it): one
// line per feed whose balance is not 0, with the balance and the mean price of its
// entries. It is bookkeeping, not a purchase: it leaves no lot and changes no price.
// nullopt when every balance is 0 (nothing is written); a failure raises.
std::optional<qint64> Grabar_Ajuste(db::Conexion& conexion, const QDate& dia);

// The purge of the data dated up to `hasta`, with the stock-adjustment voucher written
// first in the same all-or-nothing run, so that every feed keeps its stock.
schema::ResultadoDepuracion depurarConAjuste(db::Conexion& conexion, const QDate& hasta, const QString& carpeta);

}  // namespace forrax::stock
