#pragma once

#include <optional>

#include <QString>

#include "platform/base/AppError.h"

namespace forrax::production {

// Said when a run is asked for while another one waits for the cloud.
inline const QString kSincronizando =
    QStringLiteral("Se esta sincronizando la produccion con la nube; espere a que termine e intente nuevamente");

// The exchanges with the cloud as the program runs them: with the company's settings,
// telling the user how they ended. Silent, they tell neither success nor a failure to
// reach the cloud; a client the service does not know is always told. A statement the
// cloud refused is given back silent or not, any other failure unless silent, for the
// window that asked to report it (the wait window is closed by then). One run at a
// time: while one waits for the cloud the program takes input, and a second one asked
// for meanwhile is refused instead of sending the same milkings again; unless silent,
// the refusal is told with kSincronizando once the run under way is over.
std::optional<AppError> Enviar_Produccion(bool silencioso);
// Whether a run is under way, told as a refusal is (above) unless silent: a save of
// milkings waits for it to end, since the run holds the milkings' transaction open.
bool Sincronizando(bool silencioso);
// The feeder readings: any failure is given back, silent or not.
std::optional<AppError> Sincronizar_Lecturas(bool silencioso);

}  // namespace forrax::production
