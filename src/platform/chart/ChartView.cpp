#include "platform/chart/ChartView.h"

#include <QChart>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace forrax::chart {

ChartView::ChartView(QWidget* parent)
    : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
}

void ChartView::draw(const ChartDesign& design)
{
    design_ = design;
    QChart* previous = chart();
    setChart(buildChart(design_));
    delete previous;
}

std::optional<PointRef> ChartView::pointAt(QPoint position) const
{
    QChart* c = chart();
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
