/*
 * Fits windows into the room they have, both when they open and afterwards. tamanoInicial and
 * pestanasEnteras take the frame measured by marcoDe off the room before they compare sizes, while
 * mantenerEnArea installs an EnArea filter that runs encuadrar on Show and Resize events. The
 * marks live as dynamic properties on the window itself, so abrirEnTodaElArea has to come before
 * tamanoInicial to have an effect.
 */
#include "platform/ui/TamanoVentana.h"

#include <QEvent>
#include <QLineEdit>
#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

namespace forrax::ui {

namespace {

const char* const kTodaElArea = "forraxTodaElArea";

// The room the frame takes: the system's once the window exists, the style's
// title bar and borders before.
QMargins marcoDe(const QWidget& ventana)
{
    // Null margins also fall through to the style's estimate, not just a missing handle.
    if (const QWindow* w = ventana.windowHandle(); w && !w->frameMargins().isNull())
        return w->frameMargins();
    const QStyle* estilo = ventana.style();
    const int borde = estilo->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &ventana);
    const int titulo = estilo->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &ventana);
    return {borde, titulo + borde, borde, borde};
}

// The room and the frame of a window: a window of its own in its screen's work area with
// its frame around it, a window inside another in its parent, its frame drawn inside it.
struct Lugar {
    QRect area;
    QMargins marco;
};

Lugar lugarDe(const QWidget& ventana)
{
    if (ventana.isWindow())
        return {ventana.screen()->availableGeometry(), marcoDe(ventana)};
    // The parent's rect() starts at 0,0, the same coordinates that geometry() and move() use for a
    // child.
    return {ventana.parentWidget()->rect(), {}};
}

int dentro(int inicio, int largo, int desde, int hasta)
{
    // The near edge is applied last and so wins when the piece is too long: largo 500 at inicio 50
    // in 0..400 gives -100, then 0, which keeps the title bar in reach.
    return qMax(desde, qMin(inicio, hasta - largo));
}

void encuadrar(QWidget& ventana)
{
    const Lugar lugar = lugarDe(ventana);
    const QSize cabe = lugar.area.size().shrunkBy(lugar.marco);
    if (ventana.width() > cabe.width() || ventana.height() > cabe.height())
        ventana.resize(ventana.size().boundedTo(cabe));
    // Read after the resize, because the window's minimum size may have kept it larger than asked.
    const QRect marco = ventana.isWindow() ? ventana.frameGeometry() : ventana.geometry();
    // QRect::right() is left + width - 1, so the + 1 gives the exclusive limit that dentro
    // expects.
    const QPoint esquina(dentro(marco.x(), marco.width(), lugar.area.left(), lugar.area.right() + 1),
                         dentro(marco.y(), marco.height(), lugar.area.top(), lugar.area.bottom() + 1));
    if (esquina != marco.topLeft())
        ventana.move(esquina);
}

class EnArea : public QObject {
public:
    // The window is the filter's parent, so the filter goes with it.
    explicit EnArea(QWidget& ventana) : QObject(&ventana), ventana_(ventana) { ventana.installEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        const bool cambio = evento->type() == QEvent::Show || evento->type() == QEvent::Resize;
        // resize() on a visible window sends another Resize from inside encuadrar, and ajustando_
        // stops that from recursing. Moves are not watched: a window dragged out stays there until
        // it next shows or changes size.
        if (objeto == &ventana_ && cambio && ventana_.isVisible() && !ajustando_ &&
            !(ventana_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
            ajustando_ = true;
            encuadrar(ventana_);
            ajustando_ = false;
        }
        return false;
    }

private:
    QWidget& ventana_;
    bool ajustando_ = false;
};

}  // namespace

QSize tamanoInicial(const QWidget& ventana, QSize deseado, QSize disponible)
{
    const QSize cabe = disponible.shrunkBy(marcoDe(ventana));
    return ventana.property(kTodaElArea).toBool() ? cabe : deseado.boundedTo(cabe);
}

void abrirEnTodaElArea(QWidget& ventana)
{
    ventana.setProperty(kTodaElArea, true);
}

void pestanasEnteras(QWidget& ventana, QSize disponible)
{
    const int ancho = disponible.shrunkBy(marcoDe(ventana)).width();
    // The comparison is strict: a bar exactly as wide as the room keeps its arrows.
    for (QTabWidget* pestanas : ventana.findChildren<QTabWidget*>())
        if (pestanas->tabBar()->sizeHint().width() < ancho)
            pestanas->setUsesScrollButtons(false);
}

void mantenerEnArea(QWidget& ventana)
{
    static const char* const kEnArea = "forraxEnArea";
    // The mark lets repeated calls install a single filter.
    if (ventana.property(kEnArea).toBool())
        return;
    ventana.setProperty(kEnArea, true);
    new EnArea(ventana);
}

void anchoDeSuTexto(QLineEdit& caja)
{
    const auto ajustar = [&caja] {
        const int marco = 2 * caja.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &caja);
        const QMargins margenes = caja.textMargins() + caja.contentsMargins();
        const int texto = caja.fontMetrics().horizontalAdvance(caja.text()) + marco + margenes.left() +
                          margenes.right() + 2 * 2 + 1;  // Qt keeps two pixels on each side, and the cursor
        caja.setMinimumWidth(qMin(texto, caja.screen()->availableGeometry().width() * 2 / 3));
    };
    // With the box as context object, the connection ends with it, and the captured reference
    // stays valid.
    QObject::connect(&caja, &QLineEdit::textChanged, &caja, ajustar);
    ajustar();
}

}  // namespace forrax::ui
