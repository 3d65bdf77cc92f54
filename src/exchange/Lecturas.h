#pragma once

#include <functional>

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

#include "exchange/ViajesLeidos.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::exchange {

struct OpcionesGrabar {
    // Add the unloads ("E") of the prescribed herds the tablet did not unload: off when
    // the company asks not to report herds left out of the round.
    bool informarRodeos = true;
};

struct ResultadoGrabar {
    int guardados = 0;    // trips stored by this save
    int yaGuardados = 0;  // trips left alone because their id was already stored
};

// Called before each trip is stored: how many were stored so far and the trip's ration.
using AvanceGrabar = std::function<void(int guardados, const QString& receta)>;

// Stores the downloaded trips in one transaction: each trip with its loads (a loaded
// concentrate broken down into its components as the trip's prescription had it), its
// unloads and the missing unloads of its prescribed herds, its totals the sums of its
// loads. A trip whose id is already stored, in the table or earlier in the list, is
// left alone, so a second save of the same list stores nothing twice. The prescribed
// kilograms of every trip, load and unload are filled in before the commit. Any failure
// stores no trip of the list and reaches the caller.
ResultadoGrabar grabarViajesLeidos(db::Conexion& conexion, const QVector<ViajeLeido>& viajes,
                                   const OpcionesGrabar& opciones, const AvanceGrabar& avance = {});

// Sets every herd's head count to that of its latest recorded unload (latest trip day,
// then the unload stored last), in one transaction; a herd never unloaded keeps its
// count. Returns one line per herd changed: "Novillos: 118 Cabezas / FechaHora: ...".
QString SincroCab(db::Conexion& conexion);

// Trips made on the desktop take negative ids, so that they never meet the ids the
// tablets give: the next one is one below the lowest negative id stored, -1 for the
// first. A writer of several trips takes it once, inside the transaction that stores
// them, and lowers it by one for each further trip; another workstation taking one
// meanwhile waits until that transaction ends, and then starts below its trips.
qint64 siguienteIdEscritorio(db::Conexion& conexion);

// The day of the latest recorded trip; none when no trip is recorded.
QDate ultimoDiaLeido(db::Conexion& conexion);

// The highest id of the recorded trips, 0 when none is recorded: a download of the new
// trips asks for those after it.
qint64 ultimoViajeLeido(db::Conexion& conexion);

// The operators' names by user id, "apellido, nombre", as the recorded trips show them.
QHash<qint64, QString> nombresOperarios(db::Conexion& conexion);

// The load's share of a component of `prop` percent, to whole kilograms, halves away
// from zero.
qint64 kgComponente(double kgCarga, double prop);

}  // namespace forrax::exchange
