#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QString>
#include <QVector>

#include "exchange/NubeCanal.h"
#include "exchange/ViajesLeidos.h"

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

// Called with each trip as it is read, before its loads and unloads are asked for.
using AvanceViajes = std::function<void(const ViajeLeido&)>;

// The client's recorded trips from its database or web script, the same way for both,
// each with its loads and unloads by time: a trip without loads keeps its unloads, and
// only a trip with neither is left out. Raises AppError when the service fails or
// answers something that is not rows: then no trip is given.
QVector<ViajeLeido> traerViajes(CanalNube& datos, qint64 idCliente, const PedidoViajes& pedido,
                                const AvanceViajes& avance = {});

// The whole download from the cloud service the way `modo` reaches it: the client
// check on the service (ClienteRechazado when it fails), then the trips from the
// client's own database or web script, both asked directly, without a proxy.
QVector<ViajeLeido> descargarViajes(ModoNube modo, const core::Empresa& empresa, const core::AjustesNube& ajustes,
                                    const PedidoViajes& pedido, const AvanceViajes& avance = {});

}  // namespace forrax::exchange
