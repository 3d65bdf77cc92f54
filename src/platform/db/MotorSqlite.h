#pragma once

#include <string>

#include <QHash>
#include <QString>

#include "platform/db/Motor.h"
#include "platform/db/SqliteStatement.h"

struct sqlite3;
struct sqlite3_stmt;

namespace forrax::db {

// Statements on the local database file, run through SQLite's own interface on
// the handle of the Qt connection: a save of many rows binds and steps one
// prepared statement, with no conversion it does not need.
class MotorSqlite : public Motor {
public:
    explicit MotorSqlite(sqlite3* handle);
    ~MotorSqlite() override;

    Recordset query(const QString& sql, const QVariantList& params) override;
    Cursor stream(const QString& sql, const QVariantList& params) override;
    int execute(const QString& sql, const QVariantList& params) override;
    QVariant lastInsertId() const override;
    void release() override;
    bool transactionOpen() override;

private:
    // Run: stepped to its end by the caller. Cursor: stepped later, by a cursor that owns it.
    enum class Use { Run, Cursor };
    SqliteStatement prepare(const QString& sql, const QVariantList& params, Use use);
    void clearCache();

    sqlite3* handle_;
    QHash<QString, sqlite3_stmt*> cache_;  // statements run with parameters, kept for reuse
    QString lastSql_;
    sqlite3_stmt* lastStmt_ = nullptr;
    std::string texts_;  // the texts bound to the statement being run
};

}  // namespace forrax::db
