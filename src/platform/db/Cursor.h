#pragma once

#include <memory>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/FieldIndex.h"

namespace forrax::db {

// The engine's side of a cursor: one statement stepped a row at a time.
class CursorSource {
public:
    virtual ~CursorSource() = default;
    // Moves to the next row; false past the last one. Failures raise AppError.
    virtual bool next() = 0;
    virtual QVariant value(int position) const = 0;
    // Lets the statement go because its connection closes; reading on raises error 3709.
    virtual void close() = 0;
};

// Rows read forward one at a time, for reads too large to hold at once (reports,
// the stock ledger, the audit): a row is read from the engine only when next()
// reaches it, and the statement goes when the last row is passed, an error is
// raised or the cursor is dropped. The connection stays usable meanwhile.
class Cursor {
public:
    Cursor(QStringList fieldNames, std::shared_ptr<CursorSource> source);
    Cursor(Cursor&&) = default;
    Cursor& operator=(Cursor&&) = default;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Moves to the next row (the first one on the first call); false past the last.
    bool next();

    int fieldCount() const { return fields_.count(); }
    QString fieldName(int position) const { return fields_.name(position); }
    // Raises error 3265 when missing.
    int fieldIndex(const QString& name) const { return fields_.position(name); }

    // The field of the current row; raises error 3021 before the first row and past the last.
    QVariant value(int position) const;
    QVariant value(const QString& name) const { return value(fieldIndex(name)); }

private:
    FieldIndex fields_;
    std::shared_ptr<CursorSource> source_;
    bool onRow_ = false;
};

}  // namespace forrax::db
