/*
 * Pushes a wait cursor on the application's override stack and pops it once, in restore() or the
 * destructor.
 */
#include "platform/ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace forrax::ui {

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    restore();
}

void WaitCursor::restore()
{
    if (!set_)
        return;
    set_ = false;
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace forrax::ui
