#pragma once

#include <optional>

#include <QImage>
#include <QMetaType>
#include <QPointF>
#include <QRectF>

#include "platform/chart/ChartDesign.h"

class QChart;

namespace forrax::chart {

// One point of a chart: its series and its place among the series' points (for a
// pie, the slice).
struct PointRef {
    int series = -1;
    int point = -1;
    friend bool operator==(const PointRef&, const PointRef&) = default;
};

// A new chart as the design describes it, in the program's chart style: the caller owns it.
// Its series come in the design's order (a bar chart's series are the sets of its one
// bar series, a pie's slices the points of its one pie series).
QChart* buildChart(const ChartDesign& design);

// Where a point's spot lies on a laid-out chart, in the chart's own coordinates: the
// point of a line or scatter chart, a bar's rectangle, the middle of a pie's slice.
QRectF spotOf(QChart& chart, const ChartDesign& design, PointRef point);
QPointF centreOf(QChart& chart, const ChartDesign& design, PointRef point);

// The point whose spot is at or nearest to `position` (chart coordinates), within a
// short reach of a line's or scatter's point; none elsewhere.
std::optional<PointRef> pointAt(QChart& chart, const ChartDesign& design, QPointF position);

// The picture of a marker symbol, `size` pixels wide, filled with `color`.
QImage markerImage(Marker marker, const QColor& color, int size);

} // namespace forrax::chart

Q_DECLARE_METATYPE(forrax::chart::PointRef)
