#pragma once

#include <optional>

#include <QColor>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>

namespace forrax::chart {

// What a chart is, as plain values: every chart of the program is described this way
// and drawn by the one layer (a view on screen, a picture, a printed page).
enum class ChartKind { Line, Bar, Scatter, Pie };

// How an axis writes its values and how a point's value reads in its tooltip.
enum class AxisFormat {
    Number, // with the locale's separators and the axis's decimals
    Date, // x = the day's Julian day number (QDate::toJulianDay), written "dd/MM/yyyy"
    TimeOfDay, // minutes since midnight, written "HH:mm"
};

// The symbol drawn at each point of a series.
enum class Marker {
    None, // a line's points as small dots, the chart's own
    Circle,
    Square,
    Diamond,
    Triangle,
    TriangleDown,
    TriangleLeft,
    TriangleRight,
    Cross,
    XCross,
    Star,
    Pentagon,
    Hexagon,
};

struct Point {
    // The point's place along x: the index of its label when the chart has labels,
    // otherwise a number in the x axis's format.
    double x = 0;
    double y = 0;
    QString tooltip {}; // empty: "[series] Día label: value"
};

struct Series {
    QString name {};
    QVector<Point> points {}; // a line joins them in this order
    std::optional<QColor> color {}; // by the series' place when not given (seriesColor)
    Marker marker = Marker::None;
    int markerSize = 9;
};

struct Axis {
    QString title {};
    AxisFormat format = AxisFormat::Number;
    int decimals = 0;
    int labelsAngle = 0; // degrees the labels turn, clockwise
    // The range; from the data when not given (a number axis from 0, a time axis the
    // whole day).
    std::optional<double> min {};
    std::optional<double> max {};
};

struct ChartDesign {
    ChartKind kind = ChartKind::Line;
    QString title {};
    // The labels of the x axis, one per place; a pie's slices. Without labels the
    // x axis is a scale in its format.
    QStringList labels {};
    Axis x {};
    Axis y {};
    QVector<Series> series {}; // a pie shows the first one
    int lineWidth = 3;
    QLocale locale {}; // of the numbers written on the axes and in the tooltips
};

// The colour of the series at `index` when it has none of its own: fixed, so that a
// series keeps its colour from one drawing to the next.
QColor seriesColor(int index);
// A symbol for the series at `index` of a scatter chart, each of the first twelve its own.
Marker seriesMarker(int index);

// The colour a series is drawn in.
QColor colorOf(const ChartDesign& design, int series);

// The label of a point's place: its x label, or its x written in the x axis's format.
QString xText(const ChartDesign& design, double x);
// The locale numbers are written in on the axes and in the tooltips: the design's, with its
// thousands always grouped, as the program's grids write numbers (QLocale::c() leaves them
// out).
QLocale numberLocale(const ChartDesign& design);
// A value written in an axis's format.
QString valueText(const ChartDesign& design, const Axis& axis, double value);
// The tooltip of a point: its own text, or "[series] Día label: value".
QString tooltipOf(const ChartDesign& design, int series, int point);

// The labels as a category axis takes them, each one distinct: a label that repeats
// an earlier one gets zero-width marks, so that every point keeps its place and the
// axis still reads the same.
QStringList distinctLabels(const QStringList& labels);

} // namespace forrax::chart
