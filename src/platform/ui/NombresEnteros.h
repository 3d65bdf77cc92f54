#pragma once

class QApplication;
class QComboBox;

namespace forrax::ui {

// A dropdown shows its names whole, so that two long names never look alike: its list
// opens at least as wide as its longest name, a name still too long for the box or the
// list is cut at its end, never in its middle, and each name carries itself whole as a
// tip. Names added later are measured too.
void nombresEnteros(QComboBox& combo);

// Every dropdown of the program, made from now on, shows its names whole.
void nombresEnterosEnTodo(QApplication& aplicacion);

}  // namespace forrax::ui
