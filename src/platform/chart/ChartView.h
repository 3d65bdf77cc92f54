#pragma once

#include <optional>

#include <QChartView>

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

private:
    ChartDesign design_;
};

} // namespace forrax::chart
