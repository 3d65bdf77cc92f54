#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

#include "platform/chart/ChartSpec.h"

class QPainter;

namespace forrax::chart {

// The chart laid out as a view of `size` pixels would show it, drawn into `target` of
// an active painter (a picture, a printer's page), without a window.
void drawChart(const ChartSpec& spec, QPainter& painter, const QRectF& target, QSize size);

// The picture of the chart, `size` pixels.
QImage chartImage(const ChartSpec& spec, QSize size);

} // namespace forrax::chart
