/*
 * Paints the columns' footer texts in a strip, each lined up with its header section. Positions
 * are read from the header at each paint and nothing is cached, so whoever scrolls, resizes or
 * hides sections must also have this widget repainted.
 */
#include "platform/ui/grid/PieGrilla.h"

#include <QHeaderView>
#include <QPainter>

#include "platform/ui/grid/DatosGrilla.h"

namespace forrax::ui {

PieGrilla::PieGrilla(DatosGrilla& datos, QHeaderView& cabecera, QWidget* parent)
    : QWidget(parent), datos_(datos), cabecera_(cabecera)
{
    // With a fixed vertical policy, layouts take the height from sizeHint().
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize PieGrilla::sizeHint() const
{
    return QSize(100, fontMetrics().height() + 8);
}

namespace {

// The room a footer text leaves on each side of its section.
constexpr int kMargen = 3;

}  // namespace

int PieGrilla::anchoDe(int columna) const
{
    const Columna* c = datos_.column(columna);
    if (isHidden() || !c || c->footerText().isEmpty())
        return 0;
    // A text 40 pixels wide needs 46, the same margins that paintEvent() takes off the section.
    return fontMetrics().horizontalAdvance(c->footerText()) + 2 * kMargen;
}

void PieGrilla::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect().topLeft(), rect().topRight());
    p.setPen(palette().color(QPalette::ButtonText));
    // Sections are placed in the header's viewport; the footer sits below the same view.
    const int origen = mapFromGlobal(cabecera_.viewport()->mapToGlobal(QPoint(0, 0))).x();
    for (int i = 0; i < datos_.columnCount(); ++i) {
        const Columna* c = datos_.column(i);
        if (cabecera_.isSectionHidden(i) || c->footerText().isEmpty())
            continue;
        // With the origin at 20, a section at 100 and 80 wide gives a text area starting at 123,
        // 74 wide; longer text is cut with an ellipsis. Scrolling is already counted in the
        // section's viewport position.
        const QRect r(origen + cabecera_.sectionViewportPosition(i) + kMargen, 0, cabecera_.sectionSize(i) - 2 * kMargen,
                      height());
        p.drawText(r, int(c->footerAlignment() | Qt::AlignVCenter),
                   fontMetrics().elidedText(c->footerText(), Qt::ElideRight, r.width()));
    }
}

}  // namespace forrax::ui
