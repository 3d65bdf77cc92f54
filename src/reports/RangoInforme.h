#pragma once

#include <QDate>
#include <QString>

#include "reports/SemanaInicio.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::reports {

// What a report window says when its range holds no trip, instead of listing rows at 0.
inline const QString kSinViajes = QStringLiteral("No hay viajes en el rango elegido");

// The range a report window opens on: the start screen's week, which ends on the latest
// day with recorded trips (the week up to yesterday when there is none).
SemanaInicio rangoInicial(db::Conexion& conexion);

// Whether any trip was recorded from `desde` to the whole of `hasta`.
bool hayViajes(db::Conexion& conexion, const QDate& desde, const QDate& hasta);

}  // namespace forrax::reports
