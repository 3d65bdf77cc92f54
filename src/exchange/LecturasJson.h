#pragma once

#include <QString>
#include <QVector>

#include "exchange/ViajesLeidos.h"

namespace forrax::util {
class JsonValor;
}

namespace forrax::exchange {

// The recorded trips, loads and unloads as JSON rows, the way the tablets and the
// cloud service's web script send them: one object per row, keyed by the column
// names of the recording tables. A value that cannot be read raises AppError with
// the key and the value.
ViajeLeido viajeDeJson(const util::JsonValor& fila);
CargaLeida cargaDeJson(const util::JsonValor& fila);
DescargaLeida descargaDeJson(const util::JsonValor& fila);

// A tablet's reply: three JSON arrays one after the other, trips, loads and unloads,
// each load and unload naming its trip by `id_viaje`. Loads and unloads of a trip not
// in the reply are left out. A reply that cannot be read raises AppError: nothing of
// it is kept.
QVector<ViajeLeido> leerViajesTableta(const QString& respuesta);

}  // namespace forrax::exchange
