#pragma once

#include <QIcon>

namespace forrax::ui {

// The icon of a command id: the program ships no picture files, so each id gets a
// drawn badge of its own colour, stable from one start to the next.
QIcon iconoPorId(int id);

}  // namespace forrax::ui
