#pragma once

#include <QString>

#include "platform/base/AppError.h"

namespace forrax::db {

// The errors the data layer raises for the same causes as the old platform.

// Error 3021: a field read before the first row or past the last.
[[noreturn]] void raiseNoCurrentRow();
// Error 3265, as a collection raises it for a member it does not have.
[[noreturn]] void raiseItemNotFound(const QString& item, DbErrorKind kind = DbErrorKind::None);
// Error 3709: work asked of a connection, or of a cursor of one, that is closed.
[[noreturn]] void raiseObjectClosed();

}  // namespace forrax::db
