#pragma once

#include <optional>

#include <QString>
#include <QUrl>

#include "audit/GrillaAuditoria.h"

namespace forrax::audit {

// What the origin button of a recorded value says in a view: the message explaining
// the code, none for codes the view does not explain. "modif" opens the history
// instead of a message.
std::optional<QString> explicacionOrigen(Vista vista, const QString& codigo);

// The web map at `mapa` showing the position a tablet recorded ("-34.6,-58.4"). The
// recorded text is a query value, encoded, whatever it holds.
QUrl urlPosicion(const QString& mapa, const QString& gps);

}  // namespace forrax::audit
