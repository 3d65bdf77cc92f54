#pragma once

#include <QHash>
#include <QtGlobal>

namespace forrax::db {
class Conexion;
}

namespace forrax::rations {

// After a ration was saved: in every scenario, each herd that a planned trip of the
// ration unloads to gets as its bunk readings' kilograms of dry matter per head the mean
// of the dry-matter totals of the rations of all its unloads in that scenario (a ration
// without lines counting 0). Rations are found by id. Herds without a reading in that
// scenario get none. Failures reach the caller.
void Actualizar_Lecturas(db::Conexion& conexion, qint64 idDieta);

// The kilograms of dry matter per head of every ration with lines (the sum of its
// lines), by ration id.
QHash<qint64, double> kgMsPorRacion(db::Conexion& conexion);

}  // namespace forrax::rations
