#pragma once

#include <QDate>
#include <QString>

namespace forrax::db {
class Conexion;
}

namespace forrax::reports {

// The statement of a day's unloads against the suggested ones, per activity and herd,
// for the dynamic report: every load of a trip shared out over its unloads by their part
// of the trip, as prescribed ("Prescripto'") and as read ("Real'"), their difference
// ("Diferencia'") and the herd's average head count over its unloads; only trips with both totals, and
// with `escenario` not 0, only the trips planned in that scenario. Numbers come as
// numbers; the aliases are quoted as the engine of `conexion` reads them.
QString sqlDescargaDelDia(db::Conexion& conexion, const QDate& dia, qint64 escenario);

}  // namespace forrax::reports
