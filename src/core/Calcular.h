#pragma once

#include <QtGlobal>

namespace forrax::db {
class Conexion;
}

namespace forrax::core {

// The real dry matter of a stored ration, in percent to two decimals: its kilograms of
// dry matter over its kilograms as fed. When a nominal dry matter is given and the
// ration weighs something as fed, the ration is first brought to the nominal by
// changing its first water line in the database (never below 0 kg); a ration without
// a water line is left as it is. A ration that weighs nothing as fed has the nominal
// value. Failures reach the caller (error 11 for a line whose feed has no dry matter).
double Calcular(db::Conexion& conexion, qint64 idDieta, double nominal);

}  // namespace forrax::core
