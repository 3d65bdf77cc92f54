#include "platform/ui/TamanoVentana.h"

#include <QMargins>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace forrax::ui {

namespace {

// The room the frame takes: the system's once the window exists, the style's
// title bar and borders before.
QMargins marcoDe(const QWidget& ventana)
{
    if (const QWindow* w = ventana.windowHandle(); w && !w->frameMargins().isNull())
        return w->frameMargins();
    const QStyle* estilo = ventana.style();
    const int borde = estilo->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &ventana);
    const int titulo = estilo->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &ventana);
    return {borde, titulo + borde, borde, borde};
}

}  // namespace

QSize tamanoInicial(const QWidget& ventana, QSize deseado, QSize disponible)
{
    return deseado.boundedTo(disponible.shrunkBy(marcoDe(ventana)));
}

}  // namespace forrax::ui
