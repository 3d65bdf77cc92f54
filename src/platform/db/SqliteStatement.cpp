/*
 * Binds Qt values to a prepared SQLite statement, reads its columns back as Qt values and turns
 * the engine's last error into an AppError. SqliteStatement owns the statement until take() or a
 * move empties it, and resets or finalises it when destroyed. Texts, dates and times all pass
 * through bindText(), which lends SQLite a buffer shared by the whole row while it has room, and
 * otherwise lets SQLite copy the bytes.
 */
#include "platform/db/SqliteStatement.h"

#include <sqlite3.h>

#include <algorithm>

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QStringEncoder>
#include <QVarLengthArray>

namespace forrax::db {

namespace {

// The message is looked at before the code, because SQLite reports a missing table or column with
// its general error code, which tells nothing more.
DbErrorKind classify(int code, const QString& text)
{
    if (text.startsWith(QLatin1String("no such table")))
        return DbErrorKind::MissingTable;
    if (text.startsWith(QLatin1String("no such column")) || text.contains(QLatin1String("has no column named")))
        return DbErrorKind::MissingColumn;
    // The low byte is the primary code: the extended code of a broken UNIQUE, 2067, gives 19,
    // SQLITE_CONSTRAINT.
    if ((code & 0xff) == SQLITE_CONSTRAINT)
        return DbErrorKind::Constraint;
    if ((code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CANTOPEN)
        return DbErrorKind::Connection;
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
        return DbErrorKind::Conflict;
    return DbErrorKind::None;
}

// Writes `value` as `width` digits.
char* digits(char* out, int value, int width)
{
    // Filled from the last digit back, so a short value gets its leading zeros: 7 in width 2 gives
    // "07".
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
    // An invalid date comes here too, since getDate() sets its year to 0. The cut at ten
    // characters keeps whatever Qt writes within the callers' buffers.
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

// Writes the text as UTF-8 (at most three bytes a character) and returns the end;
// plain ASCII, the usual kind, is copied a character at a time.
char* utf8(char* out, QStringView text)
{
    const char16_t* next = text.utf16();
    const char16_t* const end = next + text.size();
    for (; next != end && *next < 0x80; ++next)
        *out++ = char(*next);
    if (next == end)
        return out;
    // Only the rest from the first character outside ASCII goes through the encoder: of "año" the
    // a is already copied.
    QStringEncoder encoder(QStringEncoder::Utf8);
    return encoder.appendToBuffer(out, QStringView(next, end));
}

}  // namespace

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    // The driver hands its handle over as a QVariant; the type name is checked before its data is
    // read as a sqlite3*, since another driver's handle has another type.
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

AppError sqliteError(sqlite3* handle)
{
    // Both calls tell about the connection's latest call, so this must run before anything else is
    // done on the handle.
    const QString text = QString::fromUtf8(sqlite3_errmsg(handle));
    const int code = sqlite3_extended_errcode(handle);
    return AppError::delMotor(AppError::kDatabaseError, text, classify(code, text));
}

QVariant sqliteValue(sqlite3_stmt* stmt, int column)
{
    // The type is that of the value stored in this row, not the column's declared one. Texts and
    // blobs are copied, so they outlive the next step of the statement.
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                 sqlite3_column_bytes(stmt, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)), sqlite3_column_bytes(stmt, column));
    default:
        return QVariant();
    }
}

SqliteStatement::SqliteStatement(sqlite3_stmt* stmt, bool kept, std::string* texts)
    : stmt_(stmt), kept_(kept), texts_(texts)
{
}

// The source is left without a statement, so its destructor does nothing and the statement is
// released once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), kept_(other.kept_), texts_(other.texts_)
{
}

SqliteStatement::~SqliteStatement()
{
    if (!stmt_)
        return;
    if (kept_) {
        sqlite3_reset(stmt_);
        // Nothing may point at the texts once they are reused.
        sqlite3_clear_bindings(stmt_);
    } else {
        sqlite3_finalize(stmt_);
    }
}

int SqliteStatement::bindAll(const QVariantList& params)
{
    // The previous row's texts go, but the string keeps its capacity, so a loop of saves goes on
    // using the same room.
    if (texts_)
        texts_->clear();
    // SQLite numbers its parameters from 1, the list from 0.
    for (int i = 0; i < params.size(); ++i)
        if (const int rc = bind(i + 1, params[i]); rc != SQLITE_OK)
            return rc;
    return SQLITE_OK;
}

int SqliteStatement::bind(int index, const QVariant& value)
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
        // SQLite must copy the blob, because `bytes` ends with this block, before the statement
        // runs.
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

int SqliteStatement::bindText(int index, const char* begin, const char* end)
{
    // SQLITE_STATIC makes SQLite keep the bare pointer, so the buffer must not move: with 1000 of
    // 1024 bytes used, a text of 30 would force it to grow, and is bound as a copy instead.
    const std::size_t size = std::size_t(end - begin);
    // Appended within the room reserved, the texts already bound stay where they are.
    if (!texts_ || texts_->capacity() - texts_->size() < size)
        return sqlite3_bind_text(stmt_, index, begin, int(size), SQLITE_TRANSIENT);
    const std::size_t at = texts_->size();
    texts_->append(begin, size);
    return sqlite3_bind_text(stmt_, index, texts_->data() + at, int(size), SQLITE_STATIC);
}

// Encoded on the stack when short, as most texts of a row are.
int SqliteStatement::bindString(int index, const QString& text)
{
    // Three bytes for each UTF-16 unit is the most UTF-8 needs, so utf8() cannot run past the end;
    // up to 85 characters stay on the stack.
    QVarLengthArray<char, 256> buffer(3 * text.size());
    return bindText(index, buffer.data(), utf8(buffer.data(), text));
}

}  // namespace forrax::db
