#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QString>

#include "exchange/NubeCanal.h"

namespace forrax::exchange {

// Which recorded trips a download asks the service for: the trips after the highest
// trip id stored here (0 when none is), or those of a range of days, both included.
struct PedidoViajes {
    std::optional<qint64> despuesDe{};
    QDate desde{};
    QDate hasta{};
};

// The trips query of the client's recorded trips, ordered by trip id.
QString consultaViajes(qint64 idCliente, const PedidoViajes& pedido);

// A recorded trip as the service keeps it, with its loads and unloads by time.
struct ViajeNube {
    FilaNube viaje{};
    QList<FilaNube> cargas{};
    QList<FilaNube> descargas{};
};

// The client's recorded trips from its database or web script, the same way for both:
// a trip without loads keeps its unloads, and only a trip with neither is left out.
// Raises AppError when the service fails or answers something that is not rows.
QList<ViajeNube> traerViajes(CanalNube& datos, qint64 idCliente, const PedidoViajes& pedido);

}  // namespace forrax::exchange
