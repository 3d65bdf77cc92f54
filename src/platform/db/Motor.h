#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "platform/db/Cursor.h"
#include "platform/db/Recordset.h"

namespace forrax::db {

// Runs statements on one open engine: the part of a connection that differs
// between the local file and the server. Failures raise AppError.
class Motor {
public:
    virtual ~Motor() = default;

    virtual Recordset query(const QString& sql, const QVariantList& params) = 0;
    virtual Cursor stream(const QString& sql, const QVariantList& params) = 0;
    // The same, the statement sent prepared even without parameters, so that the engine
    // takes one statement and no more whatever the text holds (the local engine always does).
    virtual Cursor streamPrepared(const QString& sql) { return stream(sql, {}); }
    // Returns the number of rows the statement touched.
    virtual int execute(const QString& sql, const QVariantList& params) = 0;
    // The id the database gave the row last added on this connection.
    virtual QVariant lastInsertId() const = 0;
    // Statements kept for reuse and those of open cursors are let go (before the connection closes).
    virtual void release() = 0;
    // Whether the server dropped the connection: only a new one will do.
    virtual bool dropped() const { return false; }
    // Whether a transaction is open on the engine: asked after a failure inside one,
    // since some failures (a deadlock, a full disk) make the engine undo it whole.
    virtual bool transactionOpen() = 0;

protected:
    // A cursor on the source, closed by closeCursors() if it is still reading then.
    Cursor track(QStringList fieldNames, std::shared_ptr<CursorSource> source);
    void closeCursors();

private:
    std::vector<std::weak_ptr<CursorSource>> cursors_;
};

}  // namespace forrax::db
