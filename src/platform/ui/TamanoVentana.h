#pragma once

#include <QSize>

class QWidget;

namespace forrax::ui {

// The size a window first opens at: the size it asks for, made smaller where the
// window with its frame would not fit in `disponible`, the room of the screen or
// work area it opens in.
QSize tamanoInicial(const QWidget& ventana, QSize deseado, QSize disponible);

}  // namespace forrax::ui
