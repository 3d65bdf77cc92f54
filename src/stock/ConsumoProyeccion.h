#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "stock/ClasesAlimento.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::stock {

// Where the daily consumption of the projection comes from: the latest prescription
// ("Teorico", for one scenario, 0 for all) or the latest day of recorded loads ("Real");
// in both, only the recipes named when some are. With `incluirConcentrados` the
// prescription's concentrates are also spread into their components.
// The shift a feed outflow's prescription snapshot gives its trips: such a snapshot,
// and the trips that refer to it, are no plan or day of feeding.
inline const QString kTurnoEgreso = QStringLiteral("Egreso por Alimentacion");

struct OpcionesConsumo {
    bool real = false;
    qint64 escenario = 0;
    QStringList recetas{};
    bool incluirConcentrados = true;
};

struct FilaConsumo {
    qint64 id = 0;
    QString nombre{};
    double consumo = 0;  // kilograms as fed a day, whole as shown
    QVariant ms{};       // the feed's dry matter; 0 when the feed is not in the catalogue
};

// The part of a concentrate's consumption that one of its components accounts for.
struct ComponenteConsumo {
    qint64 idConcentrado = 0;
    QString concentrado{};
    qint64 id = 0;
    QString nombre{};
    double kilos = 0;
};

struct BaseConsumo {
    bool hayDatos = false;     // a prescription, or a recorded day, was found
    QString origen{};          // what the data is: the prescription or the day
    QString tituloConsumo{};   // the caption of the consumption column
    QVector<FilaConsumo> filas{};
    QVector<ComponenteConsumo> componentes{};
    double total = 0;          // whole kilograms
};

// The consumption basis, one row per feed, ordered by name; the components of the
// concentrates are added to the rows of their feeds, or after the last row.
BaseConsumo cargarConsumo(db::Conexion& conexion, const OpcionesConsumo& opciones);

// The feeding scenarios, by description.
QVector<Opcion> escenariosProyeccion(db::Conexion& conexion);
// The scenario the projection opens on, and the stock alarm counts: the first by
// description that the latest feeding plan has trips of, so that a plan for one season
// is never read for another; the first of all when the plan has none; 0 without any.
qint64 escenarioInicial(db::Conexion& conexion);
// The recipes one can restrict the basis to: those of the recorded trips in "Real",
// the rations otherwise; by name.
QVector<Opcion> recetasProyeccion(db::Conexion& conexion, bool real);

}  // namespace forrax::stock
