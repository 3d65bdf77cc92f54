#pragma once

#include <QString>
#include <QUrl>

namespace forrax::util {

// The position a tablet recorded with an unload ("-34.6,-58.4"), shown on the web map
// of the installation by the windows that list recorded unloads.

// Whether a recorded GPS text holds a position ("," or empty hold none).
bool tienePosicion(const QString& gps);

// The web map at `mapa` showing the position. The recorded text is a query value,
// encoded, whatever it holds.
QUrl urlPosicion(const QString& mapa, const QString& gps);

}  // namespace forrax::util
