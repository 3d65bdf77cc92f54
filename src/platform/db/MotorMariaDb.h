#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include "platform/db/Motor.h"

namespace forrax::db {

// Statements on the MariaDB / MySQL server, through Qt's driver.
class MotorMariaDb : public Motor {
public:
    explicit MotorMariaDb(QSqlDatabase db);

    Recordset query(const QString& sql, const QVariantList& params) override;
    Cursor stream(const QString& sql, const QVariantList& params) override;
    Cursor streamPrepared(const QString& sql) override;
    int execute(const QString& sql, const QVariantList& params) override;
    QVariant lastInsertId() const override { return lastInsertId_; }
    void release() override;
    bool dropped() const override { return dropped_; }
    bool transactionOpen() override;

private:
    QSqlQuery& run(const QString& sql, const QVariantList& params);
    Cursor streamOnce(const QString& sql, const QVariantList& params, bool prepared);
    // Raises the driver's error, noting whether it says the connection dropped.
    [[noreturn]] void raise(const QSqlError& error);

    QSqlDatabase db_;
    QHash<QString, QSqlQuery> prepared_;  // statements run with parameters, kept for reuse
    QSqlQuery plain_;
    QVariant lastInsertId_;
    bool dropped_ = false;
};

}  // namespace forrax::db
