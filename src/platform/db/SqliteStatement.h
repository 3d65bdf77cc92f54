#pragma once

#include <string>
#include <utility>

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "platform/base/AppError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace forrax::db {

// The engine's handle of an open local connection; null for the server.
sqlite3* sqliteHandle(const QSqlDatabase& db);

// The connection's last refusal, with its kind.
AppError sqliteError(sqlite3* handle);

// A field of the statement's current row, as the local file holds it.
QVariant sqliteValue(sqlite3_stmt* stmt, int column);

// A prepared statement with its values bound; reset (and, when not kept, finalised) on leaving.
class SqliteStatement {
public:
    // `texts` keeps the bound texts, within the room it has reserved, until the
    // statement is reset, so that SQLite takes them without a copy of its own; null
    // for a statement that outlives the call that binds it (a cursor's), whose
    // texts SQLite copies.
    SqliteStatement(sqlite3_stmt* stmt, bool kept, std::string* texts);
    SqliteStatement(SqliteStatement&& other) noexcept;
    ~SqliteStatement();

    // Binds the values in order, the way the local file stores them: booleans as -1
    // and 0, dates as ISO text. Returns SQLite's code for the first that fails.
    int bindAll(const QVariantList& params);
    sqlite3_stmt* get() const { return stmt_; }
    // Hands the statement over to the caller, who finalises it.
    sqlite3_stmt* take() { return std::exchange(stmt_, nullptr); }

private:
    int bind(int index, const QVariant& value);
    int bindText(int index, const char* begin, const char* end);
    int bindString(int index, const QString& text);

    sqlite3_stmt* stmt_;
    bool kept_;
    std::string* texts_;
};

}  // namespace forrax::db
