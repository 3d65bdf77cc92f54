#pragma once

#include <QtGlobal>

namespace forrax::db {
class Conexion;
}

namespace forrax::core {

// After a feed's (or a concentrate's) dry matter changed to `msNueva`: every ration that
// has a line of it keeps its kilograms of dry matter per head and gets, as if it were
// opened and saved again, each line's kilograms as fed from the feeds' dry matter (the
// new one for this feed), its water line brought to the ration's nominal dry matter,
// and each line's share of the weight as fed. Shares of the dry matter do not depend
// on it and are left alone. All or nothing; failures reach the caller.
void Recalcular_Dietas(db::Conexion& conexion, double msNueva, qint64 idAlimento);

}  // namespace forrax::core
