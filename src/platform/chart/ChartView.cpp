/*
 * Shows a design in a chart view and ties mouse positions to its points. draw keeps a copy of the
 * design beside the chart built from it, and the hit tests, tooltips and signals read both, so the
 * two must change together. The title is fitted again after each draw and each resize, starting
 * from the font the chart was built with.
 */
#include "platform/chart/ChartView.h"

#include <algorithm>

#include <QChart>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace forrax::chart {

ChartView::ChartView(QWidget* parent)
    : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
}

QSize ChartView::minimumSizeHint() const
{
    return {360, 220};
}

QSize ChartView::sizeHint() const
{
    return {640, 400};
}

void ChartView::draw(const ChartDesign& design)
{
    design_ = design;
    QChart* previous = chart();
    setChart(buildChart(design_));
    // setChart hands the old chart back to the caller, so it is deleted here, once the view no
    // longer uses it.
    delete previous;
    // Kept before any shrinking, so that a view made wider again can return to the full size.
    titulo_ = chart()->titleFont();
    ajustarTitulo();
}

void ChartView::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    ajustarTitulo();
}

void ChartView::ajustarTitulo()
{
    constexpr double kMenor = 9;
    QChart* c = chart();
    if (!c || c->title().isEmpty())
        return;
    qreal izquierda = 0;
    qreal arriba = 0;
    qreal derecha = 0;
    qreal abajo = 0;
    c->layout()->getContentsMargins(&izquierda, &arriba, &derecha, &abajo);
    const double ancho = width() - c->margins().left() - c->margins().right() - izquierda - derecha;
    QFont fuente = titulo_;
    // Steps down one point at a time and stops exactly at the minimum: 10.5, 9.5, then 9. A title
    // still too wide at 9 stays at that size.
    while (fuente.pointSizeF() > kMenor && QFontMetrics(fuente).horizontalAdvance(c->title()) > ancho)
        fuente.setPointSizeF(std::max(kMenor, fuente.pointSizeF() - 1));
    c->setTitleFont(fuente);
}

std::optional<PointRef> ChartView::pointAt(QPoint position) const
{
    QChart* c = chart();
    // The position goes from viewport to scene to chart coordinates; positionOf takes the same
    // steps backwards.
    return chart::pointAt(*c, design_, c->mapFromScene(mapToScene(position)));
}

QPoint ChartView::positionOf(PointRef point) const
{
    QChart* c = chart();
    return mapFromScene(c->mapToScene(centreOf(*c, design_, point)));
}

bool ChartView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const std::optional<PointRef> p = pointAt(help->pos()))
            QToolTip::showText(help->globalPos(), tooltipOf(design_, p->series, p->point), viewport());
        else
            QToolTip::hideText();
        // Tooltip events end here even with no point under the mouse, so the base class does not
        // handle them as well.
        return true;
    }
    return QChartView::viewportEvent(event);
}

void ChartView::mousePressEvent(QMouseEvent* event)
{
    QChartView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        if (const std::optional<PointRef> p = pointAt(event->position().toPoint()))
            emit pointClicked(*p);
}

void ChartView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QChartView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        if (const std::optional<PointRef> p = pointAt(event->position().toPoint()))
            emit pointDoubleClicked(*p);
}

} // namespace forrax::chart
