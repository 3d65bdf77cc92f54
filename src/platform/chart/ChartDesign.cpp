/*
 * Turns the plain values of a ChartDesign into what a drawing needs: a colour and symbol for each
 * series, and the texts of places, values and tooltips. A tooltip is put together from xText and
 * valueText, and xText itself falls back on valueText when the design has no labels. The functions
 * keep no state, so the same design gives the same result each time.
 */
#include "platform/chart/ChartDesign.h"

#include <array>
#include <cmath>

#include <QSet>

namespace forrax::chart {

namespace {

// Colours that stand apart from each other and from the white plot.
constexpr std::array<QRgb, 12> kColors = { 0x0000FF, 0xFF0000, 0x00A000, 0xFF8000, 0x8000FF, 0x00A0A0, 0xA00000,
    0x808000, 0xFF00FF, 0x0080FF, 0x404040, 0x80C000 };

constexpr std::array<Marker, 12> kMarkers = { Marker::Circle, Marker::Square, Marker::Diamond, Marker::Triangle,
    Marker::TriangleDown, Marker::Star, Marker::Cross, Marker::XCross, Marker::Pentagon, Marker::Hexagon,
    Marker::TriangleLeft, Marker::TriangleRight };

} // namespace

QColor seriesColor(int index)
{
    // The palette repeats after its last entry: index 12 gets the colour of index 0. QColor
    // ignores the alpha byte of a QRgb, so these values come out opaque.
    return QColor(kColors[std::size_t(index) % kColors.size()]);
}

Marker seriesMarker(int index)
{
    return kMarkers[std::size_t(index) % kMarkers.size()];
}

QColor colorOf(const ChartDesign& design, int series)
{
    return design.series.at(series).color.value_or(seriesColor(series));
}

QString xText(const ChartDesign& design, double x)
{
    if (!design.labels.isEmpty()) {
        // With labels, x is a place and the axis format is not used: 1.6 rounds to 2, the third
        // label, and a place outside the list gives an empty text.
        const long i = std::lround(x);
        return i >= 0 && i < design.labels.size() ? design.labels.at(i) : QString();
    }
    return valueText(design, design.x, x);
}

QLocale numberLocale(const ChartDesign& design)
{
    QLocale locale = design.locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale;
}

QString valueText(const ChartDesign& design, const Axis& axis, double value)
{
    switch (axis.format) {
    case AxisFormat::Date:
        return QDate::fromJulianDay(std::llround(value)).toString(QStringLiteral("dd/MM/yyyy"));
    case AxisFormat::TimeOfDay: {
        // Rounded before it is split, so the minutes never read 60: 570 gives "09:30", and 1440
        // gives "24:00", not "00:00".
        const long minutes = std::lround(value);
        return QStringLiteral("%1:%2")
            .arg(minutes / 60, 2, 10, QLatin1Char('0'))
            .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    case AxisFormat::Number:
        break;
    }
    return numberLocale(design).toString(value, 'f', axis.decimals);
}

QString tooltipOf(const ChartDesign& design, int series, int point)
{
    const Series& s = design.series.at(series);
    const Point& p = s.points.at(point);
    if (!p.tooltip.isEmpty())
        return p.tooltip;
    return QStringLiteral("[%1] Día %2: %3").arg(s.name, xText(design, p.x), valueText(design, design.y, p.y));
}

QStringList distinctLabels(const QStringList& labels)
{
    QStringList distinct;
    QSet<QString> used;
    for (QString label : labels) {
        // One mark is added per clash until the text is new: of three equal labels the second ends
        // with one mark and the third with two.
        while (used.contains(label))
            label += QChar(0x200B);
        used.insert(label);
        distinct << label;
    }
    return distinct;
}

} // namespace forrax::chart
