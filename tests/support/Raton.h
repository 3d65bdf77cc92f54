#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace forrax::test {

// What the window system sends for a user's double click: a click, then the double
// click in place of the second press.
inline void dobleClic(QWidget* w, QPoint punto)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, punto);
    QMouseEvent doble(QEvent::MouseButtonDblClick, QPointF(punto), w->mapToGlobal(QPointF(punto)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &doble);
    QTest::mouseRelease(w, Qt::LeftButton, {}, punto);
}

}  // namespace forrax::test
