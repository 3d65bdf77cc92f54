#include "platform/db/MotorMariaDb.h"

#include <QSqlError>
#include <QSqlRecord>

#include "platform/base/AppError.h"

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
    return DbErrorKind::None;
}

bool changesSchema(const QString& sql)
{
    const QString head = sql.trimmed().left(6).toUpper();
    return head.startsWith(QLatin1String("ALTER")) || head.startsWith(QLatin1String("CREATE")) ||
           head.startsWith(QLatin1String("DROP"));
}

// Booleans are stored as -1 and 0.
QVariant bindable(const QVariant& value)
{
    if (!value.isNull() && value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    return value;
}

}  // namespace

MotorMariaDb::MotorMariaDb(QSqlDatabase db)
    : db_(std::move(db))
{
}

void MotorMariaDb::release()
{
    prepared_.clear();
    plain_ = QSqlQuery();
}

void MotorMariaDb::raise(const QSqlError& error) const
{
    const QString description = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    throw AppError(AppError::kDatabaseError, description, classify(error));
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
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, bindable(params[i]));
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
    const QSqlRecord record = query.record();
    const int columns = record.count();
    QStringList names;
    names.reserve(columns);
    for (int i = 0; i < columns; ++i)
        names << record.fieldName(i);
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

int MotorMariaDb::execute(const QString& sql, const QVariantList& params)
{
    QSqlQuery& query = run(sql, params);
    const int affected = query.numRowsAffected();
    const QVariant id = query.lastInsertId();
    if (id.isValid() && id.toLongLong() != 0)
        lastInsertId_ = id;
    query.finish();
    return affected;
}

}  // namespace forrax::db
