/*
 * Runs SQL straight on a SQLite handle. prepare() is the common way in: query() and execute() step
 * the statement it returns to the end, while stream() hands it to a cursor that steps it row by
 * row and finalises it. Statements run with parameters are kept by their text, and the last one
 * used is remembered apart. Runs share one buffer for bound texts, so one must be over before the
 * next is prepared.
 */
#include "platform/db/MotorSqlite.h"

#include <sqlite3.h>

#include <utility>

#include "platform/base/AppError.h"
#include "platform/db/DbErrors.h"

namespace forrax::db {

namespace {

constexpr int kMaxCached = 64;
constexpr std::size_t kTextRoom = 16 * 1024;

QStringList columnNames(sqlite3_stmt* stmt)
{
    const int columns = sqlite3_column_count(stmt);
    QStringList names;
    names.reserve(columns);
    for (int i = 0; i < columns; ++i)
        names << QString::fromUtf8(sqlite3_column_name(stmt, i));
    return names;
}

// Steps a statement of its own, finalised as soon as the last row is passed or a
// step fails, so that a cursor kept after its rows holds no read on the file.
class SqliteCursor : public CursorSource {
public:
    SqliteCursor(sqlite3* handle, sqlite3_stmt* stmt)
        : handle_(handle), stmt_(stmt)
    {
    }
    ~SqliteCursor() override { sqlite3_finalize(stmt_); }

    // A failed step throws once; as the statement is gone by then, a later call returns false, as
    // it does after the last row.
    bool next() override
    {
        if (closed_)
            raiseObjectClosed();
        if (!stmt_)
            return false;
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        // Read before finalising, because sqlite3_finalize may replace the error kept on the
        // handle.
        const AppError error = sqliteError(handle_);
        // Left null so that close() and the destructor finalise nothing twice; SQLite ignores a
        // null statement.
        sqlite3_finalize(std::exchange(stmt_, nullptr));
        if (rc != SQLITE_DONE)
            throw error;
        return false;
    }

    QVariant value(int position) const override
    {
        if (closed_)
            raiseObjectClosed();
        return sqliteValue(stmt_, position);
    }

    // Unlike a cursor that merely ran out of rows, a closed one raises on next() and value().
    void close() override
    {
        sqlite3_finalize(std::exchange(stmt_, nullptr));
        closed_ = true;
    }

private:
    sqlite3* handle_;
    sqlite3_stmt* stmt_;
    bool closed_ = false;
};

}  // namespace

MotorSqlite::MotorSqlite(sqlite3* handle)
    : handle_(handle)
{
    // Room for the texts of the usual row; one that does not fit is copied by SQLite instead.
    texts_.reserve(kTextRoom);
}

MotorSqlite::~MotorSqlite()
{
    release();
}

// SQLite refuses to close a handle that still has statements, so cursors and kept statements both
// go.
void MotorSqlite::release()
{
    closeCursors();
    clearCache();
}

// lastStmt_ points into the cache, so it is forgotten too; otherwise the same text would get a
// finalised statement.
void MotorSqlite::clearCache()
{
    for (sqlite3_stmt* stmt : std::as_const(cache_))
        sqlite3_finalize(stmt);
    cache_.clear();
    lastSql_.clear();
    lastStmt_ = nullptr;
}

SqliteStatement MotorSqlite::prepare(const QString& sql, const QVariantList& params, Use use)
{
    // Statements with parameters are the ones run again, in loops: worth keeping.
    const bool cached = use == Use::Run && !params.isEmpty();
    sqlite3_stmt* stmt = nullptr;
    if (cached) {
        // A loop passes the same text each time: found without hashing it.
        if (sql.constData() == lastSql_.constData() && sql.size() == lastSql_.size())
            stmt = lastStmt_;
        else
            stmt = cache_.value(sql);
    }
    if (!stmt) {
        const QByteArray text = sql.toUtf8();
        const char* tail = nullptr;
        if (sqlite3_prepare_v3(handle_, text.constData(), int(text.size()), cached ? SQLITE_PREPARE_PERSISTENT : 0,
                               &stmt, &tail) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            throw sqliteError(handle_);
        }
        // What follows the first statement: "SELECT 1;;" leaves ";" and passes, "SELECT 1; SELECT
        // 2" leaves "SELECT 2" and is refused.
        const QByteArray rest = QByteArray(tail).trimmed();
        if (!stmt || (!rest.isEmpty() && rest != ";")) {
            sqlite3_finalize(stmt);
            throw AppError(AppError::kDatabaseError, stmt ? QStringLiteral("No se pueden ejecutar varias instrucciones a la vez.")
                                                          : QStringLiteral("La instrucción SQL está vacía."));
        }
        if (cached) {
            // The 65th text empties the whole cache before it is added, so the new statement is
            // not finalised with the others.
            if (cache_.size() >= kMaxCached)
                clearCache();
            cache_.insert(sql, stmt);
        }
    }
    if (cached) {
        // This copy shares the caller's buffer, so a caller that changes its string moves to
        // another address and the comparison above fails, as it must.
        lastSql_ = sql;
        lastStmt_ = stmt;
    }
    // A cursor gets no shared buffer, because other statements bind their texts there while it is
    // still reading.
    SqliteStatement statement(stmt, cached, use == Use::Cursor ? nullptr : &texts_);
    // SQLite takes an unbound parameter as NULL without complaint, so a short list has to be
    // caught here.
    if (sqlite3_bind_parameter_count(stmt) != params.size())
        throw AppError(AppError::kDatabaseError,
                       QStringLiteral("La instrucción espera %1 parámetros y recibió %2.")
                           .arg(sqlite3_bind_parameter_count(stmt))
                           .arg(params.size()));
    if (statement.bindAll(params) != SQLITE_OK)
        throw sqliteError(handle_);
    return statement;
}

Recordset MotorSqlite::query(const QString& sql, const QVariantList& params)
{
    SqliteStatement statement = prepare(sql, params, Use::Run);
    sqlite3_stmt* stmt = statement.get();
    QStringList names = columnNames(stmt);
    const int columns = int(names.size());
    // One flat list, row after row; Recordset finds the rows again from the number of names.
    std::vector<QVariant> values;
    values.reserve(size_t(columns) * 256);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        for (int i = 0; i < columns; ++i)
            values.push_back(sqliteValue(stmt, i));
    if (rc != SQLITE_DONE)
        throw sqliteError(handle_);
    return Recordset(std::move(names), std::move(values));
}

// A statement of its own, never one of the cache: the same text may run again
// on this connection while the cursor still reads.
Cursor MotorSqlite::stream(const QString& sql, const QVariantList& params)
{
    SqliteStatement statement = prepare(sql, params, Use::Cursor);
    QStringList names = columnNames(statement.get());
    return track(std::move(names), std::make_shared<SqliteCursor>(handle_, statement.take()));
}

int MotorSqlite::execute(const QString& sql, const QVariantList& params)
{
    SqliteStatement statement = prepare(sql, params, Use::Run);
    int rc;
    // Rows are passed over, not kept: a statement that returns some, as with RETURNING, is
    // finished only at SQLITE_DONE.
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw sqliteError(handle_);
    return sqlite3_changes(handle_);
}

bool MotorSqlite::transactionOpen()
{
    // Autocommit is off between BEGIN and its COMMIT or ROLLBACK, so this also sees a transaction
    // opened by plain SQL.
    return sqlite3_get_autocommit(handle_) == 0;
}

QVariant MotorSqlite::lastInsertId() const
{
    return qint64(sqlite3_last_insert_rowid(handle_));
}

}  // namespace forrax::db
