/*
 * Steps a shared source and lets go of it once it ends or throws, so later calls to next() return
 * false without touching it.
 */
#include "platform/db/Cursor.h"

#include "platform/db/DbErrors.h"

namespace forrax::db {

Cursor::Cursor(QStringList fieldNames, std::shared_ptr<CursorSource> source)
    : fields_(std::move(fieldNames)), source_(std::move(source))
{
}

bool Cursor::next()
{
    // Cleared first, so a throw from the source leaves no current row.
    onRow_ = false;
    if (!source_)
        return false;
    try {
        onRow_ = source_->next();
    } catch (...) {
        source_.reset();
        throw;
    }
    if (!onRow_)
        source_.reset();
    return onRow_;
}

QVariant Cursor::value(int position) const
{
    if (!onRow_)
        raiseNoCurrentRow();
    fields_.check(position);
    return source_->value(position);
}

}  // namespace forrax::db
