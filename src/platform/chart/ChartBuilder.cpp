/*
 * Turns a ChartDesign into a Qt chart and finds the way back from a place on that chart to the
 * design's point. buildChart() applies the style, then adds either a pie or a pair of axes with
 * their series. spotOf() and pointAt() work out positions from the laid-out chart and the design
 * together, so they need the same design the chart was built from and a chart that already has its
 * size. Series and slices are added in the design's order, and the lookups rely on that order for
 * their indexes.
 */
#include "platform/chart/ChartBuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QValueAxis>

namespace forrax::chart {

namespace {

// How far from a line's or scatter's point a click or the mouse still takes it, in pixels.
constexpr double kReach = 12;
// The fewest pixels a bar's spot is high, so that a bar of 0 can still be pointed at.
constexpr double kLowestBar = 6;
// The most steps a date or time-of-day scale is cut into, and about how many a number
// scale is cut into.
constexpr int kMostLabels = 8;
constexpr int kNumberLabels = 5;
// Time-of-day values are minutes from midnight, so this is the default upper end of such a scale.
constexpr double kMinutesPerDay = 24 * 60;

void applyStyle(QChart& chart, const ChartDesign& design)
{
    chart.setBackgroundBrush(QColor(0xEEEEFF));
    chart.setBackgroundPen(QPen(Qt::black));
    chart.setBackgroundRoundness(10);
    chart.setPlotAreaBackgroundBrush(Qt::white);
    chart.setPlotAreaBackgroundVisible(true);
    chart.setTitle(design.title);
    // The value axis writes its own labels, so the chart itself needs the design's number locale,
    // and localized numbers switched on, to use it.
    chart.setLocale(numberLocale(design));
    chart.setLocalizeNumbers(true);
    QFont title(QStringLiteral("Liberation Serif"), 15);
    title.setBold(true);
    title.setItalic(true);
    chart.setTitleFont(title);
    chart.legend()->setAlignment(Qt::AlignTop);
    QFont legend(QStringLiteral("Liberation Sans"), 9);
    legend.setBold(true);
    chart.legend()->setFont(legend);
}

// The lowest and highest of the points' x or y; none without points.
std::optional<std::pair<double, double>> extent(const ChartDesign& design, double Point::*coordinate)
{
    // Stays empty until the first point, which sets both ends; starting from 0 instead would pull
    // 0 into the range of data that lies far from it.
    std::optional<std::pair<double, double>> e;
    for (const Series& s : design.series)
        for (const Point& p : s.points) {
            const double v = p.*coordinate;
            e = e ? std::pair(std::min(e->first, v), std::max(e->second, v)) : std::pair(v, v);
        }
    return e;
}

// A scale written with labels of our own at every `step` from the first multiple of it.
QCategoryAxis* labelledScale(const ChartDesign& design, const Axis& axis, double low, double high, double step)
{
    auto* scale = new QCategoryAxis;
    scale->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    scale->setStartValue(low);
    // With low 50 and step 30 the labels fall on 60, 90, 120 and so on. For dates the multiples
    // are of the Julian day number, so steps of 7, 14 or 28 days fall on Mondays.
    for (double v = std::ceil(low / step) * step; v <= high; v += step)
        scale->append(valueText(design, axis, v), v);
    scale->setRange(low, high);
    return scale;
}

// The smallest of `steps` that writes no more than kMostLabels labels over `span`.
double stepFor(double span, std::initializer_list<double> steps)
{
    // The steps must be given in ascending order. A whole day of 1440 minutes takes 180, the first
    // step that cuts it into 8 or fewer.
    for (double step : steps)
        if (span / step <= kMostLabels)
            return step;
    // Beyond the largest step, a multiple of it is used: 400 days with a largest step of 28 give 2
    // * 28 = 56.
    return std::ceil(span / kMostLabels / *std::prev(steps.end())) * *std::prev(steps.end());
}

// 1, 2 or 5 times a power of ten, the nearest above `rough`.
double roundStep(double rough)
{
    // `rough` must be above 0 for the logarithm. A rough step of 22 has power 10, passes over 10
    // and 20, and gives 50; one of 60 gives 100.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : { 1.0, 2.0, 5.0 })
        if (rough <= factor * power)
            return factor * power;
    return 10 * power;
}

QAbstractAxis* scaleAxis(const ChartDesign& design, const Axis& axis, double Point::*coordinate, bool fromZero)
{
    const auto e = extent(design, coordinate);
    switch (axis.format) {
    case AxisFormat::TimeOfDay: {
        // The points play no part here: without limits in the design the scale runs over the whole
        // day. The upper end is kept at least a minute above the lower, so the span is not 0.
        const double low = axis.min.value_or(0);
        const double high = std::max(axis.max.value_or(kMinutesPerDay), low + 1);
        return labelledScale(design, axis, low, high, stepFor(high - low, { 15, 30, 60, 120, 180, 240, 360 }));
    }
    case AxisFormat::Date: {
        const double today = double(QDate::currentDate().toJulianDay());
        // Half a day on either side keeps the first and last day off the edges, and gives a single
        // day a scale one day wide.
        const double low = axis.min.value_or(e ? e->first : today) - 0.5;
        const double high = axis.max.value_or(e ? e->second : today) + 0.5;
        return labelledScale(design, axis, low, high, stepFor(high - low, { 1, 2, 7, 14, 28 }));
    }
    case AxisFormat::Number:
        break;
    }
    auto* scale = new QValueAxis;
    const double lowest = e ? e->first : 0;
    const double highest = e ? e->second : 0;
    // With `fromZero` the scale takes in 0 and leaves a tenth of the highest value free above it:
    // points from 20 to 200 give 0 to 220. Without it the scale fits the data exactly.
    const double low = axis.min.value_or(fromZero ? std::min(0.0, lowest) : lowest);
    double high = axis.max.value_or(fromZero ? highest * 1.1 : highest);
    // No points, or points that share one value, would give an empty range and a step of 0, whose
    // logarithm has no finite value.
    if (high <= low)
        high = low + 1;
    scale->setRange(low, high);
    scale->setLabelFormat(QStringLiteral("%.%1f").arg(axis.decimals));
    // The ends stay where the data puts them; the ticks fall on round numbers, never closer
    // than the axis's decimals write apart, so that no two ticks read alike ("0 0 1 1").
    scale->setTickType(QValueAxis::TicksDynamic);
    scale->setTickAnchor(0);
    // A range of 0 to 2 gives a rough step of 0.4, rounded to 0.5; with no decimals it is raised
    // to 1.
    scale->setTickInterval(std::max(roundStep((high - low) / kNumberLabels), std::pow(10.0, -axis.decimals)));
    return scale;
}

QAbstractAxis* xAxis(const ChartDesign& design)
{
    if (design.labels.isEmpty())
        return scaleAxis(design, design.x, &Point::x, false);
    // Categories stand at 0, 1, 2 and so on, which the points' x must match. The axis skips a
    // category it already has, and that would move the later labels away from their points.
    auto* labels = new QBarCategoryAxis;
    labels->append(distinctLabels(design.labels));
    return labels;
}

// Each later line is drawn thinner than the one before, and dashed once it is as thin as
// a line goes, so that a line over another of the same values leaves it in sight.
QPen linePen(const ChartDesign& design, int series)
{
    // With a line width of 3 the series are 3, 2 and 1 wide, the third and those after it dashed.
    // The first line is solid even when the design's width is 1.
    QPen pen(colorOf(design, series), std::max(1, design.lineWidth - series));
    if (series > 0 && design.lineWidth - series <= 1)
        pen.setStyle(Qt::DashLine);
    return pen;
}

QXYSeries* xySeries(const ChartDesign& design, int index)
{
    const Series& s = design.series.at(index);
    const QColor color = colorOf(design, index);
    Marker marker = s.marker;
    QXYSeries* xy = nullptr;
    if (design.kind == ChartKind::Scatter) {
        auto* scatter = new QScatterSeries;
        scatter->setColor(color);
        scatter->setBorderColor(color.darker());
        // A scatter chart has no line to show the series, so one without a marker gets a symbol
        // chosen by its index. A line without a marker keeps its plain points.
        if (marker == Marker::None)
            marker = seriesMarker(index);
        xy = scatter;
    } else {
        xy = new QLineSeries;
        xy->setPen(linePen(design, index));
        xy->setPointsVisible(true);
    }
    xy->setName(s.name);
    xy->setMarkerSize(s.markerSize);
    if (marker != Marker::None)
        xy->setLightMarker(markerImage(marker, color, s.markerSize));
    for (const Point& p : s.points)
        xy->append(p.x, p.y);
    return xy;
}

// The bar chart's one series: a set per series, a value per label (0 where a series
// has no point).
QBarSeries* barSeries(const ChartDesign& design)
{
    auto* bars = new QBarSeries;
    const auto e = extent(design, &Point::x);
    // Points may lie beyond the labels: 3 labels and a highest x of 4 make 5 places. Every set
    // gets this same number of values.
    const int places = std::max<int>(int(design.labels.size()), e ? int(std::lround(e->second)) + 1 : 0);
    for (int i = 0; i < design.series.size(); ++i) {
        QVector<double> values(places, 0.0);
        for (const Point& p : design.series[i].points) {
            const long place = std::lround(p.x);
            // A point whose rounded x is negative has no place and is left out. When two points
            // round to the same place, the later one's value stays.
            if (place >= 0 && place < places)
                values[place] = p.y;
        }
        auto* set = new QBarSet(design.series[i].name);
        set->setColor(colorOf(design, i));
        set->setBorderColor(colorOf(design, i).darker());
        for (double v : values)
            set->append(v);
        bars->append(set);
    }
    return bars;
}

void addPie(QChart& chart, const ChartDesign& design)
{
    auto* pie = new QPieSeries;
    // Only the first series is drawn. Colours go by slice instead of by series, and slices are
    // appended in the points' order so that a slice's index is also its point's.
    if (!design.series.isEmpty()) {
        const Series& s = design.series.first();
        pie->setName(s.name);
        for (int i = 0; i < s.points.size(); ++i) {
            QPieSlice* slice = pie->append(xText(design, s.points[i].x), s.points[i].y);
            slice->setColor(seriesColor(i));
            slice->setLabelVisible(true);
            slice->setLabelFont(QFont(QStringLiteral("Liberation Sans"), 8));
        }
    }
    // The series is added even when it has no slices.
    chart.addSeries(pie);
}

void addXY(QChart& chart, const ChartDesign& design)
{
    QAbstractAxis* x = xAxis(design);
    QAbstractAxis* y = scaleAxis(design, design.y, &Point::y, true);
    for (auto [axis, given] : { std::pair(x, &design.x), std::pair(y, &design.y) }) {
        axis->setTitleText(given->title);
        axis->setTitleFont(QFont(QStringLiteral("Liberation Sans"), 8));
        axis->setLabelsAngle(given->labelsAngle);
        axis->setGridLineColor(QColor(0xCCCCCC));
        // A label is written whole or not at all: where labels would overlap, the chart
        // leaves out those that follow, so a long axis of days shows every few days.
        axis->setTruncateLabels(false);
    }
    // The chart must own both the axes and the series before attachAxis() is called, since a
    // series can only be attached to an axis of its own chart.
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    QList<QAbstractSeries*> added;
    // All the bars go into one Qt series, whose sets stand side by side; lines and scatters get
    // one Qt series each.
    if (design.kind == ChartKind::Bar)
        added << barSeries(design);
    else
        for (int i = 0; i < design.series.size(); ++i)
            added << xySeries(design, i);
    for (QAbstractSeries* s : added) {
        chart.addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

struct Pie {
    QPointF centre;
    double radius = 0;
};

// Repeats Qt's layout of the pie from its relative position and size. In a plot area of 400 by
// 300, a pie size of 0.7 gives a radius of 150 * 0.7 = 105.
Pie pieOf(QChart& chart, const QPieSeries& pie)
{
    const QRectF area = chart.plotArea();
    return { QPointF(area.left() + area.width() * pie.horizontalPosition(),
                 area.top() + area.height() * pie.verticalPosition()),
        std::min(area.width(), area.height()) / 2 * pie.pieSize() };
}

// The place on the pie at `angle` degrees clockwise from the top, at `part` of its radius.
QPointF onPie(const Pie& pie, double angle, double part)
{
    // Screen y grows downwards, hence the minus on the cosine: 0 degrees is straight up and 90
    // degrees is to the right.
    const double radians = angle * std::numbers::pi / 180;
    return pie.centre + QPointF(std::sin(radians), -std::cos(radians)) * pie.radius * part;
}

std::optional<PointRef> sliceAt(QChart& chart, const QPieSeries& series, QPointF position)
{
    const Pie pie = pieOf(chart, series);
    const QPointF d = position - pie.centre;
    if (std::hypot(d.x(), d.y()) > pie.radius)
        return std::nullopt;
    // The inverse of onPie(). atan2() gives -180 to 180, so a place straight to the left comes out
    // as -90 and is turned into 270 to compare with the slices' angles.
    double angle = std::atan2(d.x(), -d.y()) * 180 / std::numbers::pi;
    if (angle < 0)
        angle += 360;
    const QList<QPieSlice*> slices = series.slices();
    // The start angle belongs to the slice and the end angle to the next, so a place on a border
    // matches one slice. A slice of value 0 spans no angle and cannot be hit.
    for (int i = 0; i < slices.size(); ++i)
        if (angle >= slices[i]->startAngle() && angle < slices[i]->startAngle() + slices[i]->angleSpan())
            return PointRef { 0, i };
    return std::nullopt;
}

// Null when the chart has no series or its first is of another type.
template <typename Shape> const Shape* onlySeries(QChart& chart)
{
    return chart.series().isEmpty() ? nullptr : qobject_cast<const Shape*>(chart.series().first());
}

QPolygonF regular(int corners, double radius, double turn, QPointF centre)
{
    // The first corner lies `turn` radians clockwise from the top, and the others follow clockwise
    // at equal angles.
    QPolygonF polygon;
    for (int i = 0; i < corners; ++i) {
        const double a = turn + 2 * std::numbers::pi * i / corners;
        polygon << centre + QPointF(std::sin(a), -std::cos(a)) * radius;
    }
    return polygon;
}

} // namespace

QChart* buildChart(const ChartDesign& design)
{
    auto* chart = new QChart;
    applyStyle(*chart, design);
    if (design.kind == ChartKind::Pie)
        addPie(*chart, design);
    else
        addXY(*chart, design);
    return chart;
}

QRectF spotOf(QChart& chart, const ChartDesign& design, PointRef ref)
{
    // The indexes are used as they come, so `ref` must name a point the design has.
    const Point& p = design.series.at(ref.series).points.at(ref.point);
    if (design.kind == ChartKind::Pie) {
        const QPieSeries* pie = onlySeries<QPieSeries>(chart);
        const QPieSlice* slice = pie->slices().at(ref.point);
        // The spot's centre is halfway through the slice's angle and at 0.6 of the radius, which
        // keeps it inside the slice.
        const QPointF middle = onPie(pieOf(chart, *pie), slice->startAngle() + slice->angleSpan() / 2, 0.6);
        return QRectF(middle, QSizeF()).adjusted(-kReach, -kReach, kReach, kReach);
    }
    // A bar chart's sets share series 0; otherwise the design's index is also the chart's.
    QAbstractSeries* series = chart.series().at(design.kind == ChartKind::Bar ? 0 : ref.series);
    if (design.kind == ChartKind::Bar) {
        const auto* bars = qobject_cast<const QBarSeries*>(series);
        const double sets = double(design.series.size());
        const double width = bars->barWidth();
        // The sets divide the bar width, centred on the place. At place 3, with a width of 0.5 and
        // two sets, the first bar runs from 2.75 to 3 and the second from 3 to 3.25.
        const double left = std::lround(p.x) - width / 2 + ref.series * width / sets;
        // A negative value lies below the zero line, so its corners come out upside down until
        // normalized() swaps them.
        QRectF bar = QRectF(chart.mapToPosition(QPointF(left, p.y), series),
            chart.mapToPosition(QPointF(left + width / sets, 0), series))
                         .normalized();
        // The extra height is added upwards, so a bar of 0 takes the 6 pixels above the zero line.
        if (bar.height() < kLowestBar)
            bar.setTop(bar.bottom() - kLowestBar);
        return bar;
    }
    const QPointF centre = chart.mapToPosition(QPointF(p.x, p.y), series);
    return QRectF(centre, QSizeF()).adjusted(-kReach, -kReach, kReach, kReach);
}

QPointF centreOf(QChart& chart, const ChartDesign& design, PointRef point)
{
    return spotOf(chart, design, point).center();
}

std::optional<PointRef> pointAt(QChart& chart, const ChartDesign& design, QPointF position)
{
    // A pie is tested by angle and radius, so the whole slice responds and not just the square
    // that spotOf() gives.
    if (design.kind == ChartKind::Pie) {
        const QPieSeries* pie = onlySeries<QPieSeries>(chart);
        return pie ? sliceAt(chart, *pie, position) : std::nullopt;
    }
    std::optional<PointRef> nearest;
    double best = 0;
    for (int s = 0; s < design.series.size(); ++s)
        for (int i = 0; i < design.series[s].points.size(); ++i) {
            const QRectF spot = spotOf(chart, design, { s, i });
            if (!spot.contains(position))
                continue;
            const QPointF d = spot.center() - position;
            const double distance = std::hypot(d.x(), d.y());
            // Spots of close points overlap, so the nearest centre wins; at equal distance the
            // earlier point is kept.
            if (!nearest || distance < best) {
                nearest = PointRef { s, i };
                best = distance;
            }
        }
    return nearest;
}

QImage markerImage(Marker marker, const QColor& color, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color.darker(), 1));
    painter.setBrush(color);
    const QPointF c(size / 2.0, size / 2.0);
    // One pixel less than half the size leaves room for the outline: a size of 10 gives a radius
    // of 4.
    const double r = size / 2.0 - 1;
    const double thin = r / 3;
    QPainterPath path;
    switch (marker) {
    case Marker::None:
    case Marker::Circle:
        path.addEllipse(c, r, r);
        break;
    case Marker::Square:
        path.addRect(QRectF(c - QPointF(r, r) * 0.85, c + QPointF(r, r) * 0.85));
        break;
    case Marker::Diamond:
        path.addPolygon(regular(4, r, 0, c));
        break;
    case Marker::Triangle:
        path.addPolygon(regular(3, r, 0, c));
        break;
    case Marker::TriangleDown:
        path.addPolygon(regular(3, r, std::numbers::pi, c));
        break;
    case Marker::TriangleLeft:
        path.addPolygon(regular(3, r, -std::numbers::pi / 2, c));
        break;
    case Marker::TriangleRight:
        path.addPolygon(regular(3, r, std::numbers::pi / 2, c));
        break;
    case Marker::Pentagon:
        path.addPolygon(regular(5, r, 0, c));
        break;
    case Marker::Hexagon:
        path.addPolygon(regular(6, r, 0, c));
        break;
    case Marker::Star: {
        QPolygonF star;
        const QPolygonF outer = regular(5, r, 0, c);
        // The inner corners are turned by 36 degrees, half the 72 between the outer ones, so that
        // taking them alternately traces the star's outline.
        const QPolygonF inner = regular(5, r * 0.45, std::numbers::pi / 5, c);
        for (int i = 0; i < 5; ++i)
            star << outer[i] << inner[i];
        path.addPolygon(star);
        break;
    }
    case Marker::Cross:
    case Marker::XCross: {
        path.addRect(QRectF(c.x() - thin / 2, c.y() - r, thin, 2 * r));
        path.addRect(QRectF(c.x() - r, c.y() - thin / 2, 2 * r, thin));
        // Merges the two bars into one outline; otherwise their edges would be drawn across the
        // middle.
        path = path.simplified();
        // The last translation is applied first: the cross moves to the origin, turns 45 degrees
        // there and moves back, so it stays centred.
        if (marker == Marker::XCross)
            path = QTransform().translate(c.x(), c.y()).rotate(45).translate(-c.x(), -c.y()).map(path);
        break;
    }
    }
    // addPolygon() leaves its outline open, and without this the last edge would be missing its
    // line.
    path.closeSubpath();
    painter.drawPath(path);
    return image;
}

} // namespace forrax::chart
