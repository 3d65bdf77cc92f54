#pragma once

#include <optional>

#include <QString>
#include <QVector>

#include "herds/ListaRodeos.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::herds {

// One herd's unload on a planned trip, as the herd window's trip list shows it.
struct DescargaListada {
    QString rodeo{};  // the herd's name
    double porc = 0;
    double kg = 0;  // kilograms as fed, whole
};

// A planned trip with its unloads in their order and the sum of their kilograms.
struct ViajeListado {
    qint64 id = 0;
    QString hora{};  // "HH:mm"
    QString receta{};
    QString escenario{};  // "Inexistente" for a scenario that is gone
    QString turno{};
    double kg = 0;
    QVector<DescargaListada> descargas{};
};

// The planned trips by time, each once with all its unloads: the trips on which the
// herd `idRodeo` unloads, or every trip without one. An unload brings its share of the
// herd's daily dry matter (heads by the final kilograms per head of its reading under
// the trip's scenario, 0 without one) as fed in the trip's ration, whose dry matter
// `recetas` gives; a ration not among them, or one without dry matter, brings 0.
QVector<ViajeListado> Cargar_Viajes(db::Conexion& conexion, const std::optional<QString>& idRodeo,
                                    const QVector<ValorReceta>& recetas);

}  // namespace forrax::herds
