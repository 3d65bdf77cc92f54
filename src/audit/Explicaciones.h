#pragma once

#include <optional>

#include <QString>

#include "audit/GrillaAuditoria.h"

namespace forrax::audit {

// What the origin button of a recorded value says in a view: the message explaining
// the code, none for codes the view does not explain. "modif" opens the history
// instead of a message.
std::optional<QString> explicacionOrigen(Vista vista, const QString& codigo);

}  // namespace forrax::audit
