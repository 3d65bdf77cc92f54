#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>

namespace forrax::trips {

// A feed of the trip's ration with what the trip loads of it. Not stored with the trip:
// worked out from the ration each time the trip is shown.
struct AlimentoViaje {
    qint64 idAlimento = 0;
    QString nombre{};
    double porcCarga = 0;  // share of the load, percent
    double kgTc = 0;       // kilograms as fed, unrounded
    double kgMs = 0;       // kilograms of dry matter, from the unrounded kgTc
    double ms = 0;         // the feed's dry matter as a fraction
    double precio = 0;
    bool concentrado = false;
};

// A leftover feed added to the load: its share as the user typed it.
struct SobranteViaje {
    qint64 idAlimento = 0;
    QString nombre{};
    double porc = 0;
    double ms = 0;    // the leftover's dry matter as a fraction
    double kgTc = 0;  // worked out, never stored
};

// A herd the trip unloads to.
struct DescargaViaje {
    QString idRodeo{};
    QString nombre{};  // empty when the herd no longer exists
    bool rodeoExiste = true;
    double porc = 0;  // share of the load, percent
    int orden = 0;    // unloading order within the trip, counted over the herds that still exist
    int ordenGuardado = 0;  // the unloading order as the trip was saved
    bool agrupa = true;
    qint64 cabezas = 0;
    double kgTc = 0;  // worked out, never stored
};

// Whether a saved trip unloads to the herd today: the herd exists and gets kilograms.
inline bool descargaHoy(const DescargaViaje& d)
{
    return d.rodeoExiste && d.kgTc != 0;
}

struct OperarioViaje {
    qint64 idUsuario = 0;
    QString nombre{};  // "apellido, nombre"
};

// One planned trip of a mixer wagon, as the planner, the sending and the trip sheets
// use it. A trip that waits to be saved has id 0.
struct Viaje {
    qint64 id = 0;
    QString descripcion{};  // the ration's name when the trip was planned
    QDate fecha{};
    QTime hora{};
    QString turno{};       // the shift's name
    qint64 idReceta = 0;
    QString receta{};      // the ration's current name, "ELIMINADA" when it is gone
    int orden = 0;         // position in the day's plan
    qint64 idEscenario = 0;
    QString escenario{};   // the scenario's current name, "ELIMINADA" when it is gone
    bool libre = false;    // planned without kilograms
    double kg = 0;         // the trip's kilograms as fed, worked out
    QVector<AlimentoViaje> alimentos{};
    QVector<SobranteViaje> sobrantes{};
    QVector<DescargaViaje> descargas{};  // by unloading order
    QVector<OperarioViaje> operarios{};
};

// What the name of a ration or scenario that was deleted shows as.
inline const QString kEliminada = QStringLiteral("ELIMINADA");

// The trips to list; an unset condition lets every trip through.
struct FiltroViajes {
    std::optional<QDate> desde{};
    std::optional<QDate> hasta{};
    std::optional<QString> descripcion{};  // the ration's name as stored with the trip
    std::optional<QString> turno{};
    std::optional<qint64> escenario{};
    std::optional<QString> rodeo{};  // trips that unload to this herd
};

}  // namespace forrax::trips
