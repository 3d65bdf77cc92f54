#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "herds/GuardadoRodeo.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::herds {

// A trip's time as "HH:mm", whichever way the engine gives it back.
QString textoHora(const QVariant& valor);

// The trip tables as the save of `rodeo` (stored under its id) plans over them: the herd's
// trips with all their unloads, and every trip of a ration its saved rows name.
TablasViajes leerTablasViajes(db::Conexion& conexion, const RodeoEditado& rodeo);

// What a save gave: why it was refused, or the trip each distribution row ended on
// (0 for a row that was not saved and had none).
struct ResultadoGuardado {
    std::optional<QString> rechazo{};
    QVector<qint64> viajes{};
};

// Stores the herd in one transaction: its row (a changed id carries its unloads, bunk
// readings and leftover links along), its bunk readings, and its distribution as planned
// trips dated `hoy` (planGuardado), new trips with every mixer operator. Input that
// cannot be stored, or a change of a distribution row that would not be written, is
// refused with its reason and nothing is written; a database failure undoes all of it
// and reaches the caller.
ResultadoGuardado guardarRodeo(db::Conexion& conexion, const RodeoEditado& rodeo, const QDate& hoy);

// Deletes the herds with everything that holds their id (bunk readings, unloads, leftover
// links) in one transaction, and the planned trips left without unloads by it that are
// not free trips.
void eliminarRodeos(db::Conexion& conexion, const QStringList& ids);

}  // namespace forrax::herds
