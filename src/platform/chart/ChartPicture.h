#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

#include "platform/chart/ChartDesign.h"

class QPainter;

namespace forrax::chart {

// The chart laid out as a view of `size` pixels would show it, drawn into `target` of
// an active painter (a picture, a printer's page), without a window.
void drawChart(const ChartDesign& design, QPainter& painter, const QRectF& target, QSize size);

// The picture of the chart, `size` pixels.
QImage chartImage(const ChartDesign& design, QSize size);

} // namespace forrax::chart
