#pragma once

#include <QString>

namespace forrax::util {
class ImpresionGrilla;
}

namespace forrax::herds {

// How the herds' lists print: the title on top, the program's name and the company's
// line at the foot of every page.
void prepararImpresion(util::ImpresionGrilla& impresion, const QString& titulo);

}  // namespace forrax::herds
