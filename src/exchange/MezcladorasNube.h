#pragma once

#include <QString>
#include <QVector>

#include "exchange/Mezcladoras.h"

namespace forrax::exchange {

class CanalNube;

// The client's wagons as the service keeps them, by name; ids are 0.
// Throws ClienteRechazado, or AppError when the service fails or answers nonsense.
QVector<Mixer> descargarMixers(CanalNube& servicio, qint64 cliente, const QString& password);

enum class SubidaMixers { Enviada, SinMixers, Rechazada };

// Puts the wagons in place of the client's wagons on the service: the old ones are
// deleted and the new ones inserted together, so a refused upload leaves the old
// ones there. An empty list sends nothing: it would only leave the service without
// wagons. Throws ClienteRechazado, or AppError when the service cannot be reached.
SubidaMixers subirMixers(CanalNube& servicio, qint64 cliente, const QString& password, const QVector<Mixer>& mixers);

}  // namespace forrax::exchange
