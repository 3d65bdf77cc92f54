#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include "platform/db/Recordset.h"

namespace forrax::db {

// Runs statements on one open engine: the part of a connection that differs
// between the local file and the server. Failures raise AppError.
class Motor {
public:
    virtual ~Motor() = default;

    virtual Recordset query(const QString& sql, const QVariantList& params) = 0;
    // Returns the number of rows the statement touched.
    virtual int execute(const QString& sql, const QVariantList& params) = 0;
    // The id the database gave the row last added on this connection.
    virtual QVariant lastInsertId() const = 0;
    // Statements kept for reuse are let go (before the connection closes).
    virtual void release() = 0;
};

}  // namespace forrax::db
