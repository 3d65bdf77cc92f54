#pragma once

#include <initializer_list>

class QHBoxLayout;
class QWidget;

namespace forrax::ui {

// The row of buttons at the foot of a window: some at the left, the rest at the right.
QHBoxLayout* filaBotones(std::initializer_list<QWidget*> izquierda, std::initializer_list<QWidget*> derecha);

// Enter confirms a cell of a grid; in a dialog it must not press one of its buttons as well.
void sinBotonPorDefecto(QWidget* ventana);

}  // namespace forrax::ui
