#pragma once

class QWidget;

namespace forrax::core {

// A flat edit box is a QLineEdit whose property "cajaPlana" is true; every other
// line edit of a window is a plain text box. Boxes inside combo boxes, spin boxes
// and date editors, and masked boxes (with an input mask), are not text boxes here.

// Empties every plain text box and flat edit box of the window.
void Limpiar_Textos(QWidget* window);
// Empties the plain text boxes of the window only.
void Limpiar_Cajas_Texto(QWidget* window);

}  // namespace forrax::core
