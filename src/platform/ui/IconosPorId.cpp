/*
 * Draws a rounded badge with a pale disc for an id, coloured from the id alone, and keeps it for
 * the next request.
 */
#include "platform/ui/IconosPorId.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace forrax::ui {

QIcon iconoPorId(int id)
{
    // Shared by all callers and without a lock, so icons are to be asked for on the GUI thread.
    static QHash<int, QIcon> cache;
    const auto it = cache.constFind(id);
    if (it != cache.constEnd())
        return *it;
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Spread neighbouring ids over the colour wheel with the golden angle.
    const QColor color = QColor::fromHsv((id * 137) % 360, 150, 200);
    p.setBrush(color);
    p.setPen(color.darker(130));
    p.drawRoundedRect(QRectF(6, 6, 52, 52), 12, 12);
    p.setBrush(QColor(255, 255, 255, 190));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(20, 20, 24, 24));
    // Painting must end before the pixmap is copied into the icon.
    p.end();
    const QIcon icon(pixmap);
    cache.insert(id, icon);
    return icon;
}

}  // namespace forrax::ui
