/*
 * Tracks cursor sources by weak reference, so closing reaches those still in use without keeping
 * any alive; expired entries are swept whenever a cursor is added.
 */
#include "platform/db/Motor.h"

namespace forrax::db {

Cursor Motor::track(QStringList fieldNames, std::shared_ptr<CursorSource> source)
{
    std::erase_if(cursors_, [](const std::weak_ptr<CursorSource>& cursor) { return cursor.expired(); });
    // Stored before the move below empties source.
    cursors_.push_back(source);
    return Cursor(std::move(fieldNames), std::move(source));
}

void Motor::closeCursors()
{
    for (const std::weak_ptr<CursorSource>& cursor : cursors_)
        if (const std::shared_ptr<CursorSource> open = cursor.lock())
            open->close();
    cursors_.clear();
}

}  // namespace forrax::db
