#pragma once

#include <functional>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/base/AppError.h"
#include "trips/Viajes.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::exchange {

// The plan being sent: the listed trips with the dry matter (percent) of their rations.
struct Plan {
    QVector<trips::Viaje> viajes{};
    QHash<qint64, double> msRecetas{};
};

// The fourteen sets of rows a sending carries, in their sending order: first what the
// trips give (the trips, their unloads, leftovers and operators), then the master data
// the tablets need to work them.
enum class ConjuntoPlan {
    Viajes,
    Descargas,
    Sobrantes,
    OperariosViaje,
    Rodeos,
    Actividades,
    Recetas,
    LineasReceta,
    Operarios,
    Alimentos,
    Concentrados,
    LineasConcentrado,
    Escenarios,
    Lecturas,
};
inline constexpr ConjuntoPlan kConjuntos[] = {
    ConjuntoPlan::Viajes,     ConjuntoPlan::Descargas,   ConjuntoPlan::Sobrantes,    ConjuntoPlan::OperariosViaje,
    ConjuntoPlan::Rodeos,     ConjuntoPlan::Actividades, ConjuntoPlan::Recetas,      ConjuntoPlan::LineasReceta,
    ConjuntoPlan::Operarios,  ConjuntoPlan::Alimentos,   ConjuntoPlan::Concentrados, ConjuntoPlan::LineasConcentrado,
    ConjuntoPlan::Escenarios, ConjuntoPlan::Lecturas};

// Where a set goes: the service's table and its columns (the client's first), the key
// its rows travel under to a tablet (empty: the tablets never get it), and what the
// wait window says while it is sent (empty: it goes under the message of the set
// before it).
struct DestinoConjunto {
    QString tabla;
    QString columnas;
    QString clave;
    QString mensaje;
};
const DestinoConjunto& destino(ConjuntoPlan conjunto);

// One row of the plan: its set and its values in the set's column order, the client
// id left out. The tablet text and the service's statements are two writings of it.
// `sinValor` names the positions the row has no value for (empty in `valores`): the
// service stores NULL there, never a 0 of its own, and a tablet gets the empty text.
struct FilaPlan {
    ConjuntoPlan conjunto;
    QStringList valores;
    QList<int> sinValor{};
};

// The rows of the plan in the order a tablet takes them: each trip followed by its
// leftovers, unloads and operators, then the herds, activities, the plan's rations
// each once (a dry matter the plan does not know left without value) and their lines, the operators, the feeds with their prices, the
// concentrates (named with the prescription `idPres`) and their lines, the scenarios
// and the bunk readings. Each operator's password goes as the tablets compare it (kept
// apart when it is set), never its login hash.
QVector<FilaPlan> filasDelPlan(db::Conexion& conexion, const Plan& plan, qint64 idPres);
// Raises, naming each ("El operario jp no tiene clave para las tabletas"), when an
// operator has no password the tablets can compare with: a sending checks it before
// anything is stored or sent, rather than sending him with an empty one.
void comprobarClavesOperarios(db::Conexion& conexion);

// Where a sending failed, for the message that names the routine.
struct FallaEnvio {
    QString rutina;
    AppError error;
};

using AvisoEnvio = std::function<void(const QString&)>;

// Stores the prescription snapshot of the plan, which every sending does before any
// row leaves, and returns its id. A snapshot that cannot be stored raises FallaEnvio,
// and the sending must then send nothing.
qint64 guardarPrescripcion(db::Conexion& conexion, const Plan& plan, const AvisoEnvio& mensaje);

// Runs a step of the sending; its failures are the sending's.
template <typename Paso> auto pasoDeEnvio(Paso&& paso)
{
    try {
        return paso();
    } catch (const AppError& error) {
        throw FallaEnvio{QStringLiteral("EnviarTV"), error};
    }
}

}  // namespace forrax::exchange
