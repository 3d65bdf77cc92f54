/*
 * Renders a design off screen by building its chart in a temporary scene, laying it out at the
 * requested size and scaling that area into the painter's target; chartImage does this over a
 * white image of the same size.
 */
#include "platform/chart/ChartPicture.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>

#include "platform/chart/ChartBuilder.h"

namespace forrax::chart {

void drawChart(const ChartDesign& design, QPainter& painter, const QRectF& target, QSize size)
{
    QGraphicsScene scene;
    QChart* chart = buildChart(design);
    scene.addItem(chart); // the scene owns it from here
    const QRectF area(QPointF(0, 0), QSizeF(size));
    chart->setGeometry(area);
    // The layout is activated by hand because it would otherwise wait for an event, and the render
    // follows at once.
    chart->layout()->activate();
    scene.setSceneRect(area);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, target, area, Qt::IgnoreAspectRatio);
    painter.restore();
}

QImage chartImage(const ChartDesign& design, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    drawChart(design, painter, QRectF(image.rect()), size);
    return image;
}

} // namespace forrax::chart
