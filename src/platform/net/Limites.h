#pragma once

#include <QString>

namespace forrax::net {

// How the bounds put on a peer read in the messages that tell the user a peer passed
// them: "64 MB", "4000 bytes"; "10 minutos", "0.5 segundos".
QString textoTamano(qint64 bytes);
QString textoDuracion(int ms);

}  // namespace forrax::net
