#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::reports {

// What the consumption per herd reports on: the herds as the tablets recorded their
// names, the days from `desde` to the whole of `hasta`, real or suggested kilograms, and
// only the unloads one operator recorded (0: every operator's).
struct FiltroConsumo {
    QStringList rodeos{};
    QDate desde{};
    QDate hasta{};
    bool real = true;
    qint64 operario = 0;
};

// One day of one herd: the heads it had, its production and, by feed name, the
// kilograms as fed and as dry matter it received.
struct DiaConsumo {
    QDate fecha;
    double cabezas = 0;
    double produccion = 0;
    QHash<QString, double> kilos;
    QHash<QString, double> kilosMs;
    double totalKilos = 0;
    double totalKilosMs = 0;
};

struct RodeoConsumo {
    QString rodeo;
    QVector<DiaConsumo> dias;  // by date
};

struct ConsumoPorRodeo {
    QStringList alimentos;  // every feed received, by name
    QVector<RodeoConsumo> rodeos;  // by name
};

struct OperarioDescarga {
    qint64 id = 0;
    QString nombre;
};

// The herds the tablets recorded unloads to, by name.
QStringList rodeosConDescargas(db::Conexion& c);
// The operators who recorded unloads, by id, named as the dispatched trips named them
// ("Desconocido" when none did).
QVector<OperarioDescarga> operariosConDescargas(db::Conexion& c);

// What each herd received of each feed on each day: every load of a trip is shared
// among the trip's unloads in proportion to the kilograms each unload took out of what
// the trip loaded, real against real or suggested against suggested. A trip that loaded
// nothing gives nothing. The range's loads and the herds' unloads are read once each,
// whatever the days and herds, and shared out here: every load meets every unload of its
// trip, so the engine would only join and group the same products.
ConsumoPorRodeo leerConsumo(db::Conexion& c, const FiltroConsumo& filtro);

}  // namespace forrax::reports
