#include "shell/Paneles.h"

#include <algorithm>

namespace forrax::shell {

namespace {
// The layout was drawn in twips; 15 twips make a pixel on a normal screen.
constexpr int px(int twips) { return twips / 15; }
}  // namespace

Paneles disponerPaneles(const QSize& area, bool puntajeVisible)
{
    const int w = area.width();
    const int h = area.height();
    const int izquierda = px(200);
    const int ancho = std::max(0, w / 2 - izquierda - px(350));
    Paneles p;
    p.puntaje = QRect(izquierda, px(100), ancho, h / 4);
    if (puntajeVisible)
        p.stock = QRect(izquierda, p.puntaje.height() + px(200), ancho, h / 2);
    else
        p.stock = QRect(izquierda, px(100), ancho, std::max(0, h - px(2000)));
    p.grafico = QRect(w / 2, std::max(px(100), p.stock.top() - px(1200)), std::max(0, w / 2 - px(350)), p.stock.height());
    return p;
}

}  // namespace forrax::shell
