/*
 * Draws one box per grouping caption in a row and reports a box dragged off the widget. rectDe
 * computes the layout that both painting and hit testing use, so the two agree. A left press
 * stores the position under the pointer, and the release emits sacada with it if the pointer has
 * left the widget; the captions stay unchanged until setColumnas is called.
 */
#include "platform/ui/grid/CajaAgrupar.h"

#include <QMouseEvent>
#include <QPainter>

namespace forrax::ui {

namespace {

constexpr int kMargen = 4;
constexpr int kSeparacion = 6;

}  // namespace

CajaAgrupar::CajaAgrupar(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CajaAgrupar::setColumnas(const QStringList& captions)
{
    captions_ = captions;
    update();
}

QSize CajaAgrupar::sizeHint() const
{
    // Two margins inside the box and four around it: the text height plus 24, leaving 8 pixels
    // above and below a box.
    return QSize(200, fontMetrics().height() + 6 * kMargen);
}

// Each box starts where the previous one ends plus the gap. A 50-pixel caption gives a box 66 wide
// at x 4, so the next starts at 76. A position out of range gives an empty rectangle.
QRect CajaAgrupar::rectDe(int posicion) const
{
    int x = kMargen;
    const int alto = fontMetrics().height() + 2 * kMargen;
    for (int i = 0; i < captions_.size(); ++i) {
        const int ancho = fontMetrics().horizontalAdvance(captions_[i]) + 4 * kMargen;
        const QRect r(x, (height() - alto) / 2, ancho, alto);
        if (i == posicion)
            return r;
        x += ancho + kSeparacion;
    }
    return {};
}

int CajaAgrupar::posicionEn(const QPoint& punto) const
{
    for (int i = 0; i < captions_.size(); ++i)
        if (rectDe(i).contains(punto))
            return i;
    return -1;
}

void CajaAgrupar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    p.setPen(palette().color(QPalette::BrightText));
    if (captions_.isEmpty()) {
        p.drawText(rect().adjusted(kMargen, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Arrastre aquí el encabezado de una columna para agrupar por ella"));
        return;
    }
    for (int i = 0; i < captions_.size(); ++i) {
        const QRect r = rectDe(i);
        p.fillRect(r, palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::Shadow));
        // drawRect paints one pixel beyond the given width and height, hence the smaller
        // rectangle.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r, Qt::AlignCenter, captions_[i]);
    }
}

void CajaAgrupar::mousePressEvent(QMouseEvent* event)
{
    apretada_ = event->button() == Qt::LeftButton ? posicionEn(event->position().toPoint()) : -1;
}

void CajaAgrupar::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared whatever the outcome, so one press reports at most once.
    const int apretada = std::exchange(apretada_, -1);
    if (apretada >= 0 && !rect().contains(event->position().toPoint()))
        emit sacada(apretada);
}

}  // namespace forrax::ui
