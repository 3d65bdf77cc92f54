#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

namespace forrax::db {
class Conexion;
}

namespace forrax::feeds {

// A mix made on the farm: a concentrate marked as mixed on site. Its own production, the
// trips of shift 99 named after it, is an entry of its stock.
inline bool esMezclaPropia(bool concentrado, bool mezcla) { return concentrado && mezcla; }

// How the caller names the feed, which chooses what is counted.
enum class ModoStock {
    Fifo,      // the stock vouchers: with first-in-first-out on, the lots move; a mix made on
               // the farm (as the feed table says) counts its own production
    Alimento,  // a plain stock figure; never touches a lot
    Mezcla,    // a mix made on site: its own production (trips of shift 99) is an entry
};

struct ResultadoStock {
    double stock_resultado = 0;  // kilograms as fed; may be negative
    // Quantity-weighted mean unit price of the counted entries (0 without any); the price
    // of the last purchase lot used up by this call, when one was.
    double precio_promedio = 0;
};

// The stock of a feed: entries minus exits of the stock vouchers, plus the mix's own
// production, minus the kilograms the mixer wagons really loaded (unless `sin_consumo`).
// `fecha_corte` empty counts everything; a date "dd/mm/yyyy" counts only what is dated
// strictly before that day, so the stock at the end of day D is asked with D + 1.
// An id of 0 sums every feed and touches no lot.
//
// With `usarFifo` and `ModoStock::Fifo`, the consumption since the previous such call (the
// fall of the stock below the oldest open lot's reference level) is taken from the open
// purchase lots, oldest first and on through as many lots as it needs; each lot used to
// the end has its unit price recorded as the feed's current price today and is deleted.
// The lot changes are all or nothing. A failure goes up to the window that asked, which
// tells it.
ResultadoStock Comprobar_Stock(db::Conexion& conexion, ModoStock modo, qint64 idAlimento, bool usarFifo,
                               const QString& fecha_corte = {}, bool sin_consumo = false);

// The stock of every feed at once, as `Comprobar_Stock` gives it for each one in
// `ModoStock::Fifo` without a cut-off date: one grouped pass over the vouchers and the
// loads instead of one per feed, a mix made on the farm with its own production. This is
// the one stock figure of the catalogue, the projection and the stock alarm. A feed that
// never moved is absent (its stock is 0).
// With `usarFifo` the purchase lots of every feed move as `Comprobar_Stock` moves them.
// A failure goes up to the caller.
QHash<qint64, double> sumarStockDeAlimentos(db::Conexion& conexion, bool usarFifo);

}  // namespace forrax::feeds
