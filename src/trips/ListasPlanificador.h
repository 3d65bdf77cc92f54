#pragma once

#include <optional>

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "trips/CargaViaje.h"
#include "trips/ComponerViaje.h"
#include "trips/Viajes.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::trips {

// What the planner offers to compose a trip from, read as today's farm holds it.

struct RecetaPlan {
    qint64 id = 0;
    QString nombre{};
    QDate fecha{};             // of its last change
    bool calculaKgTc = false;  // its weight as fed follows its dry matter
    std::optional<double> msReal{};  // dry matter in percent, two decimals; none when it weighs nothing
    QVector<LineaCarga> lineas{};
};

struct RodeoPlan {
    QString id{};
    QString nombre{};
    qint64 cabezas = 0;
    int prioridad = 0;                 // its usual unloading order
    QHash<qint64, double> kgCab{};     // kg of dry matter per head by scenario, from its first bunk reading
    std::optional<double> kgCabEn(qint64 escenario) const;
};

struct SobrantePlan {
    qint64 id = 0;
    QString nombre{};
    double ms = 0;
    QStringList rodeos{};  // names of the herds it is linked to
};

struct Opcion {
    qint64 id = 0;
    QString nombre{};
};

struct ListasPlanificador {
    QVector<RecetaPlan> recetas{};        // by name
    QVector<RodeoPlan> rodeos{};          // by id taken as a number
    QVector<SobrantePlan> sobrantes{};    // by name
    QVector<OperarioViaje> operarios{};   // by surname, then name
    QVector<Opcion> escenarios{};
    QVector<Opcion> turnos{};

    const RecetaPlan* receta(qint64 id) const;
    const RodeoPlan* rodeo(const QString& id) const;
};

// A fixed number of queries, however many rations, herds and readings there are.
ListasPlanificador leerListas(db::Conexion& conexion);

// The choices of the saved-trip filters: only ration names and shifts some trip carries.
struct ListasFiltro {
    QVector<Opcion> rodeos{};  // by name
    QStringList recetas{};
    QStringList turnos{};
    QVector<Opcion> escenarios{};  // by name
};
ListasFiltro leerListasFiltro(db::Conexion& conexion);

// A saved trip worked out as it would be prescribed today: today's heads, bunk readings
// and ration make its kilograms, feeds, leftovers and unloads. A trip whose load cannot
// be worked out (its ration is gone, a herd has no share) loads 0 kilograms.
void calcularComoHoy(Viaje& viaje, const ListasPlanificador& listas);

// The editor's herd ticked for a trip, with what the load calculation reads of it.
RodeoEditor rodeoEditor(const RodeoPlan& rodeo, qint64 escenario, std::optional<double> porc, int orden);
RecetaEditor recetaEditor(const RecetaPlan& receta);

}  // namespace forrax::trips
