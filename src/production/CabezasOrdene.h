#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QString>
#include <QStringList>

namespace forrax::db {
class Conexion;
}

namespace forrax::production {

// The herds whose head counts the latest milking set.
struct CabezasActualizadas {
    QDate fecha; // the latest milking's day
    QStringList rodeos; // "Vaquillonas: 120 Cabezas", in the herds' order
};

// Sets each herd's head count to the heads of its line in the latest milking that has
// lines (the latest day; the one stored last among several of that day), in one
// transaction. Herd and line meet when both ids read as the same number ("05" and "5"); a
// herd with no line there, or with a line without heads, or whose id is no number, keeps
// its count and is not listed.
// None when no milking has lines: nothing changes. `avisar` hears of each herd as it
// takes its count.
std::optional<CabezasActualizadas> SincroCab(
    db::Conexion& conexion, const std::function<void(const QString&)>& avisar = {});

// The herds listed one a line, each ended by a line break, after a first line break.
QString listaRodeos(const CabezasActualizadas& cabezas);

// What the milking window says after the refresh.
QString mensajeCabezasActualizadas(const CabezasActualizadas& cabezas);
inline constexpr const char* kSinDatosCabezas = "No hay datos a sincronizar";

} // namespace forrax::production
