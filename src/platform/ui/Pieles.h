#pragma once

#include <QString>

namespace forrax::ui {

// The program's looks ("skins"), by number: 0 black, 1 blue, 2 silver, 3 aqua,
// 4 the system's own; any other number leaves the look as it is.
void aplicarPiel(int numero);

// A style sheet file chosen by the user in place of a numbered look; false when it
// cannot be read.
bool aplicarPielDeArchivo(const QString& ruta);

}  // namespace forrax::ui
