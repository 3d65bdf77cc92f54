#pragma once

#include <QRect>
#include <QSize>

namespace forrax::shell {

// Where the start-screen panels go in a work area of the given size: the
// operators' scores at the top left, the stock alarm under them (or in their place
// when they are hidden), the chart on the right half beside the stock alarm.
struct Paneles {
    QRect puntaje;
    QRect stock;
    QRect grafico;
};
Paneles disponerPaneles(const QSize& area, bool puntajeVisible);

}  // namespace forrax::shell
