#pragma once

#include <optional>

#include <QChartView>
#include <QFont>

#include "platform/chart/ChartBuilder.h"
#include "platform/chart/ChartDesign.h"

namespace forrax::chart {

// A chart on screen: it shows a design, tells each point's tooltip when the mouse rests
// on it, and reports a click or a double click on a point (the nearest one within
// reach of the mouse).
class ChartView : public QChartView {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);

    // Draws the design anew; the previous chart goes.
    void draw(const ChartDesign& design);
    const ChartDesign& design() const { return design_; }

    // A chart is laid out no smaller than its texts can be read in: its title, legend and
    // axis labels need room that a layout would otherwise give to the grids beside it.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // The point under a place of the view's viewport, if any.
    std::optional<PointRef> pointAt(QPoint position) const;
    // The middle of a point's spot, in viewport coordinates.
    QPoint positionOf(PointRef point) const;

signals:
    void pointClicked(forrax::chart::PointRef point);
    void pointDoubleClicked(forrax::chart::PointRef point);

protected:
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A title wider than the chart is written smaller, down to a size still read easily,
    // rather than cut.
    void ajustarTitulo();

    ChartDesign design_;
    QFont titulo_;  // the title's font as the chart was built
};

} // namespace forrax::chart
