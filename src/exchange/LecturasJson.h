#pragma once

#include <QString>
#include <QVector>

#include "exchange/NubeCanal.h"
#include "exchange/ViajesLeidos.h"

namespace forrax::exchange {

// The recorded trips, loads and unloads as rows keyed by the column names of the
// recording tables, the way the tablets, the cloud service's database and its web
// script all give them. A value that cannot be read, or does not fit its column (a text
// longer than the column, a control character, a number that is not finite or beyond
// what any farm records, a whole number beyond 32 bits or with a fraction), raises
// AppError with the key and the value.
ViajeLeido viajeDeFila(const FilaNube& fila);
CargaLeida cargaDeFila(const FilaNube& fila);
DescargaLeida descargaDeFila(const FilaNube& fila);

// A tablet's reply: three JSON arrays one after the other, trips, loads and unloads,
// each load and unload naming its trip by `id_viaje`; any other count of arrays is
// refused, and a reply without any holds no trip. Loads and unloads of a trip not
// in the reply are left out. A reply that cannot be read raises AppError: nothing of
// it is kept.
QVector<ViajeLeido> leerViajesTableta(const QString& respuesta);

}  // namespace forrax::exchange
