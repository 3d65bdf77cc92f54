#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>

#include "trips/CargaViaje.h"
#include "trips/Viajes.h"

namespace forrax::trips {

// The ration ticked in the trip editor.
struct RecetaEditor {
    qint64 id = 0;
    QString nombre{};
    std::optional<double> msReal{};  // its dry matter in percent as the ration list shows it
    QVector<LineaCarga> lineas{};
};

// A herd ticked in the editor: its unload (id, name, order, heads) and what the load
// calculation reads of it.
struct RodeoEditor {
    DescargaViaje descarga{};
    std::optional<double> kgCab{};
    std::optional<double> porc{};
};

// A leftover ticked in the editor; its share stays empty until typed.
struct SobranteEditor {
    SobranteViaje sobrante{};
    std::optional<double> porc{};
};

// What the trip editor holds when a trip is composed.
struct EditorViaje {
    QDate fecha{};
    QTime hora{};
    QString turno{};
    qint64 idEscenario = 0;
    QString escenario{};
    std::optional<RecetaEditor> receta{};
    QVector<RodeoEditor> rodeos{};  // in the order shown
    QVector<SobranteEditor> sobrantes{};
    QVector<OperarioViaje> operarios{};
};

inline const QString kMensajeSinReceta = QStringLiteral("Seleccione la receta del viaje");
inline const QString kMensajeSobrantesSinPorcentaje =
    QStringLiteral("Indique los porcentajes asignados a los sobrantes seleccionados");

struct ViajeCompuesto {
    std::optional<Viaje> viaje{};
    QString motivo{};  // why there is none, to show the user
};

// The trip the editor holds, with its kilograms, feeds (as a trip waiting to be saved
// shows them), leftovers and unloads worked out, ready to be saved. A trip without herds
// is a free one, of no kilograms. A trip without a ration, a leftover without its share,
// or a load that cannot be worked out gives no trip and the reason.
ViajeCompuesto componerViaje(const EditorViaje& editor);

}  // namespace forrax::trips
