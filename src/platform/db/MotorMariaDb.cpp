#include "platform/db/MotorMariaDb.h"

#include <algorithm>
#include <initializer_list>

#include <QSet>
#include <QSqlError>
#include <QSqlRecord>

#include "platform/base/AppError.h"
#include "platform/db/DbErrors.h"

namespace forrax::db {

namespace {

constexpr int kMaxPrepared = 64;

DbErrorKind classify(const QSqlError& error)
{
    const int number = error.nativeErrorCode().toInt();
    if (number == 1146)
        return DbErrorKind::MissingTable;
    if (number == 1054)
        return DbErrorKind::MissingColumn;
    if (number == 1062 || number == 1451 || number == 1452 || number == 1048)
        return DbErrorKind::Constraint;
    if (number == 1045 || number == 1049 || (number >= 2000 && number < 3000))
        return DbErrorKind::Connection;
    if (number == 1213 || number == 1205)  // deadlock, lock wait timeout
        return DbErrorKind::Conflict;
    return DbErrorKind::None;
}

bool startsWithAny(const QString& sql, std::initializer_list<QLatin1String> words)
{
    const QString head = sql.trimmed().left(7).toUpper();
    return std::any_of(words.begin(), words.end(), [&](QLatin1String word) { return head.startsWith(word); });
}

bool changesSchema(const QString& sql)
{
    return startsWithAny(sql, {QLatin1String("ALTER"), QLatin1String("CREATE"), QLatin1String("DROP")});
}

bool addsRows(const QString& sql)
{
    return startsWithAny(sql, {QLatin1String("INSERT"), QLatin1String("REPLACE")});
}

// Booleans are stored as -1 and 0.
QVariant bindable(const QVariant& value)
{
    if (!value.isNull() && value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    return value;
}

void bindAll(QSqlQuery& query, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, bindable(params[i]));
}

// Runs the statement on a query of its own, prepared when it has parameters or when asked.
bool runOnce(QSqlQuery& query, const QString& sql, const QVariantList& params, bool prepared)
{
    if (params.isEmpty() && !prepared)
        return query.exec(sql);
    if (!query.prepare(sql))
        return false;
    bindAll(query, params);
    return query.exec();
}

AppError errorOf(const QSqlError& error)
{
    const QString description = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return AppError::delMotor(AppError::kDatabaseError, description, classify(error));
}

// The server went away, was restarted or cut this connection.
bool isDrop(const QSqlError& error)
{
    static const QSet<int> kDrops{2006, 2013, 2055, 1927, 4031};
    return kDrops.contains(error.nativeErrorCode().toInt());
}

// A query of its own, read forward; let go as soon as the last row is passed or a read fails.
class MariaDbCursor : public CursorSource {
public:
    explicit MariaDbCursor(QSqlQuery query)
        : query_(std::move(query))
    {
    }

    bool next() override
    {
        if (closed_)
            raiseObjectClosed();
        if (!query_.isActive())
            return false;
        if (query_.next())
            return true;
        const QSqlError error = query_.lastError();
        query_.finish();
        if (error.isValid())
            throw errorOf(error);
        return false;
    }

    QVariant value(int position) const override
    {
        if (closed_)
            raiseObjectClosed();
        return query_.value(position);
    }

    void close() override
    {
        query_ = QSqlQuery();
        closed_ = true;
    }

private:
    QSqlQuery query_;
    bool closed_ = false;
};

QStringList fieldNames(const QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    QStringList names;
    names.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

}  // namespace

MotorMariaDb::MotorMariaDb(QSqlDatabase db)
    : db_(std::move(db))
{
}

void MotorMariaDb::raise(const QSqlError& error)
{
    if (isDrop(error))
        dropped_ = true;
    throw errorOf(error);
}

void MotorMariaDb::release()
{
    closeCursors();
    prepared_.clear();
    plain_ = QSqlQuery();
}

QSqlQuery& MotorMariaDb::run(const QString& sql, const QVariantList& params)
{
    if (params.isEmpty()) {
        if (changesSchema(sql))
            prepared_.clear();
        // Statements without parameters run once; only parameterised ones are worth keeping.
        plain_ = QSqlQuery(db_);
        plain_.setForwardOnly(true);
        if (!plain_.exec(sql)) {
            const QSqlError error = plain_.lastError();
            plain_.finish();
            raise(error);
        }
        return plain_;
    }

    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
        if (prepared_.size() >= kMaxPrepared)
            prepared_.clear();
        QSqlQuery query(db_);
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            raise(query.lastError());
        it = prepared_.insert(sql, query);
    }
    QSqlQuery& query = it.value();
    bindAll(query, params);
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        prepared_.erase(it);
        raise(error);
    }
    return query;
}

Recordset MotorMariaDb::query(const QString& sql, const QVariantList& params)
{
    QSqlQuery& query = run(sql, params);
    QStringList names = fieldNames(query);
    const int columns = int(names.size());
    std::vector<QVariant> values;
    if (query.size() > 0)
        values.reserve(size_t(query.size()) * size_t(columns));
    while (query.next())
        for (int i = 0; i < columns; ++i)
            values.push_back(query.value(i));
    const QSqlError error = query.lastError();
    query.finish();
    if (error.isValid())
        raise(error);
    return Recordset(std::move(names), std::move(values));
}

// A query of its own, never one kept for reuse: the same text may run again on
// this connection while the cursor still reads.
Cursor MotorMariaDb::stream(const QString& sql, const QVariantList& params)
{
    return streamOnce(sql, params, false);
}

// A text sent as it is may hold several statements, which the driver's connection runs
// one after the other; a prepared one is a single statement for the server.
Cursor MotorMariaDb::streamPrepared(const QString& sql)
{
    return streamOnce(sql, {}, true);
}

Cursor MotorMariaDb::streamOnce(const QString& sql, const QVariantList& params, bool prepared)
{
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!runOnce(query, sql, params, prepared))
        raise(query.lastError());
    QStringList names = fieldNames(query);
    return track(std::move(names), std::make_shared<MariaDbCursor>(std::move(query)));
}

int MotorMariaDb::execute(const QString& sql, const QVariantList& params)
{
    QSqlQuery& query = run(sql, params);
    const int affected = query.numRowsAffected();
    // Every insert replaces the id: one that gave none (its key was written by the
    // statement, or the table has no counter) must not pass off the previous row's.
    if (addsRows(sql)) {
        const QVariant id = query.lastInsertId();
        lastInsertId_ = id.isValid() && id.toLongLong() != 0 ? id : QVariant();
    }
    query.finish();
    return affected;
}

// Asked of the server, which knows whether it undid the transaction; a server that
// does not answer has no transaction of ours either.
bool MotorMariaDb::transactionOpen()
{
    QSqlQuery query(db_);
    return query.exec(QStringLiteral("SELECT @@in_transaction")) && query.next() && query.value(0).toInt() == 1;
}

}  // namespace forrax::db
