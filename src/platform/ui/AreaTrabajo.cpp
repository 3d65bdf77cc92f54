/*
 * Keeps the background of an MDI area in step with its size, picture and palette. pintarFondo
 * draws the whole background into a pixmap as large as the viewport and sets it as the background
 * brush. A pixmap fits only the size and colours it was drawn for, so a new picture, a resize and
 * a palette change each draw it again.
 */
#include "platform/ui/AreaTrabajo.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>

#include "ProgramVersion.h"

namespace forrax::ui {

AreaTrabajo::AreaTrabajo(QWidget* parent)
    : QMdiArea(parent)
{
    setObjectName(QStringLiteral("AreaTrabajo"));
}

void AreaTrabajo::setImagen(const QImage& imagen)
{
    // A null image brings back the program's own background.
    imagen_ = imagen;
    pintarFondo();
}

void AreaTrabajo::resizeEvent(QResizeEvent* event)
{
    QMdiArea::resizeEvent(event);
    pintarFondo();
}

void AreaTrabajo::changeEvent(QEvent* event)
{
    QMdiArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        pintarFondo();
}

void AreaTrabajo::pintarFondo()
{
    const QSize size = viewport()->size();
    // An empty pixmap cannot be painted on; the next resize draws the background.
    if (size.isEmpty())
        return;
    QPixmap fondo(size);
    QPainter p(&fondo);
    if (!imagen_.isNull()) {
        p.drawImage(QRect(QPoint(), size), imagen_);
    } else {
        const QColor base = palette().color(QPalette::Dark);
        QLinearGradient gradiente(0, 0, 0, size.height());
        gradiente.setColorAt(0, base.lighter(125));
        gradiente.setColorAt(1, base.darker(105));
        p.fillRect(QRect(QPoint(), size), gradiente);
        QFont font = p.font();
        font.setPointSize(28);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(255, 255, 255, 70));
        p.drawText(QRect(QPoint(), size).adjusted(0, 0, -32, -24), Qt::AlignRight | Qt::AlignBottom,
                   QString::fromLatin1(kProgramTitle));
    }
    // The painter must let go of the pixmap before it is handed over as a brush.
    p.end();
    setBackground(fondo);
}

}  // namespace forrax::ui
