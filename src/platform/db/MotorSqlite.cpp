#include "platform/db/MotorSqlite.h"

#include <sqlite3.h>

#include <algorithm>

#include <QDate>
#include <QDateTime>
#include <QStringEncoder>
#include <QVarLengthArray>

#include "platform/base/AppError.h"

namespace forrax::db {

namespace {

constexpr int kMaxCached = 64;

DbErrorKind classify(int code, const QString& text)
{
    if (text.startsWith(QLatin1String("no such table")))
        return DbErrorKind::MissingTable;
    if (text.startsWith(QLatin1String("no such column")) || text.contains(QLatin1String("has no column named")))
        return DbErrorKind::MissingColumn;
    if ((code & 0xff) == SQLITE_CONSTRAINT)
        return DbErrorKind::Constraint;
    if ((code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CANTOPEN)
        return DbErrorKind::Connection;
    return DbErrorKind::None;
}

// Writes `value` as `width` digits.
char* digits(char* out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

// "2026-12-16" and "18:30:05", as the local file keeps them; written digit by
// digit because a save of many rows binds one for each row. Returns the end.
char* isoDate(char* out, const QDate& date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999) {
        const QByteArray text = date.toString(Qt::ISODate).toLatin1().left(10);
        return std::copy(text.begin(), text.end(), out);
    }
    out = digits(out, year, 4);
    *out++ = '-';
    out = digits(out, month, 2);
    *out++ = '-';
    return digits(out, day, 2);
}

char* isoTime(char* out, const QTime& time)
{
    out = digits(out, time.hour(), 2);
    *out++ = ':';
    out = digits(out, time.minute(), 2);
    *out++ = ':';
    return digits(out, time.second(), 2);
}

}  // namespace

// A prepared statement with its values bound; reset (and, when not kept, finalised) on leaving.
class MotorSqlite::Statement {
public:
    Statement(sqlite3_stmt* stmt, bool kept)
        : stmt_(stmt), kept_(kept)
    {
    }
    Statement(Statement&& other) noexcept
        : stmt_(std::exchange(other.stmt_, nullptr)), kept_(other.kept_)
    {
    }
    ~Statement()
    {
        if (!stmt_)
            return;
        if (kept_) {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        } else {
            sqlite3_finalize(stmt_);
        }
    }

    int bind(int index, const QVariant& value)
    {
        if (value.isNull())
            return sqlite3_bind_null(stmt_, index);
        switch (value.typeId()) {
        case QMetaType::Bool:
            return sqlite3_bind_int(stmt_, index, value.toBool() ? -1 : 0);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return sqlite3_bind_int64(stmt_, index, value.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return sqlite3_bind_double(stmt_, index, value.toDouble());
        case QMetaType::QDate: {
            char text[24];
            return bindText(index, text, isoDate(text, *static_cast<const QDate*>(value.constData())));
        }
        case QMetaType::QTime: {
            char text[24];
            return bindText(index, text, isoTime(text, value.toTime()));
        }
        case QMetaType::QDateTime: {
            const QDateTime dateTime = value.toDateTime();
            char text[32];
            char* end = isoDate(text, dateTime.date());
            *end++ = ' ';
            return bindText(index, text, isoTime(end, dateTime.time()));
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return sqlite3_bind_blob(stmt_, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        case QMetaType::QString: {
            // A null text is NULL, as the server's driver binds it; "" is an empty text.
            const QString& text = *static_cast<const QString*>(value.constData());
            return text.isNull() ? sqlite3_bind_null(stmt_, index) : bindString(index, text);
        }
        default:
            return bindString(index, value.toString());
        }
    }

    sqlite3_stmt* get() const { return stmt_; }

private:
    int bindText(int index, const char* begin, const char* end)
    {
        return sqlite3_bind_text(stmt_, index, begin, int(end - begin), SQLITE_TRANSIENT);
    }

    // Encoded on the stack when short, as most texts of a row are; SQLite keeps its own copy.
    int bindString(int index, const QString& text)
    {
        QStringEncoder encoder(QStringEncoder::Utf8);
        QVarLengthArray<char, 256> buffer(encoder.requiredSpace(text.size()));
        return bindText(index, buffer.data(), encoder.appendToBuffer(buffer.data(), text));
    }

    sqlite3_stmt* stmt_;
    bool kept_;
};

MotorSqlite::MotorSqlite(sqlite3* handle)
    : handle_(handle)
{
}

MotorSqlite::~MotorSqlite()
{
    release();
}

void MotorSqlite::release()
{
    for (sqlite3_stmt* stmt : std::as_const(cache_))
        sqlite3_finalize(stmt);
    cache_.clear();
    lastSql_.clear();
    lastStmt_ = nullptr;
}

void MotorSqlite::raise() const
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(handle_));
    const int code = sqlite3_extended_errcode(handle_);
    throw AppError(AppError::kDatabaseError, text, classify(code, text));
}

MotorSqlite::Statement MotorSqlite::prepare(const QString& sql, const QVariantList& params)
{
    const bool keep = !params.isEmpty();
    sqlite3_stmt* stmt = nullptr;
    if (keep) {
        // A loop passes the same text each time: found without hashing it.
        if (sql.constData() == lastSql_.constData() && sql.size() == lastSql_.size())
            stmt = lastStmt_;
        else
            stmt = cache_.value(sql);
    }
    if (!stmt) {
        const QByteArray text = sql.toUtf8();
        const char* tail = nullptr;
        if (sqlite3_prepare_v3(handle_, text.constData(), int(text.size()), keep ? SQLITE_PREPARE_PERSISTENT : 0, &stmt,
                               &tail) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            raise();
        }
        const QByteArray rest = QByteArray(tail).trimmed();
        if (!stmt || (!rest.isEmpty() && rest != ";")) {
            sqlite3_finalize(stmt);
            throw AppError(AppError::kDatabaseError, stmt ? QStringLiteral("No se pueden ejecutar varias instrucciones a la vez.")
                                                          : QStringLiteral("La instrucción SQL está vacía."));
        }
        if (keep) {
            if (cache_.size() >= kMaxCached)
                release();
            cache_.insert(sql, stmt);
        }
    }
    if (keep) {
        lastSql_ = sql;
        lastStmt_ = stmt;
    }
    Statement statement(stmt, keep);
    if (sqlite3_bind_parameter_count(stmt) != params.size())
        throw AppError(AppError::kDatabaseError,
                       QStringLiteral("La instrucción espera %1 parámetros y recibió %2.")
                           .arg(sqlite3_bind_parameter_count(stmt))
                           .arg(params.size()));
    for (int i = 0; i < params.size(); ++i)
        if (statement.bind(i + 1, params[i]) != SQLITE_OK)
            raise();
    return statement;
}

Recordset MotorSqlite::query(const QString& sql, const QVariantList& params)
{
    Statement statement = prepare(sql, params);
    sqlite3_stmt* stmt = statement.get();
    const int columns = sqlite3_column_count(stmt);
    QStringList names;
    names.reserve(columns);
    for (int i = 0; i < columns; ++i)
        names << QString::fromUtf8(sqlite3_column_name(stmt, i));
    std::vector<QVariant> values;
    values.reserve(size_t(columns) * 256);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                values.emplace_back(qint64(sqlite3_column_int64(stmt, i)));
                break;
            case SQLITE_FLOAT:
                values.emplace_back(sqlite3_column_double(stmt, i));
                break;
            case SQLITE_TEXT:
                values.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                                      sqlite3_column_bytes(stmt, i)));
                break;
            case SQLITE_BLOB:
                values.emplace_back(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                                               sqlite3_column_bytes(stmt, i)));
                break;
            default:
                values.emplace_back();
            }
        }
    }
    if (rc != SQLITE_DONE)
        raise();
    return Recordset(std::move(names), std::move(values));
}

int MotorSqlite::execute(const QString& sql, const QVariantList& params)
{
    Statement statement = prepare(sql, params);
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        raise();
    return sqlite3_changes(handle_);
}

QVariant MotorSqlite::lastInsertId() const
{
    return qint64(sqlite3_last_insert_rowid(handle_));
}

}  // namespace forrax::db
