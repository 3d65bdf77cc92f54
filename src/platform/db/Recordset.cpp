#include "platform/db/Recordset.h"

#include "platform/base/AppError.h"

namespace forrax::db {

namespace {
const QString kNoCurrentRow = QStringLiteral("No hay registro actual (BOF o EOF es verdadero).");
}

Recordset::Recordset()
    : names_(std::make_shared<QStringList>()),
      index_(std::make_shared<QHash<QString, int>>()),
      values_(std::make_shared<std::vector<QVariant>>())
{
}

Recordset::Recordset(QStringList fieldNames, std::vector<QVariant> values)
{
    auto index = std::make_shared<QHash<QString, int>>();
    // Filled from the end so that the first of two equal names wins.
    for (int i = fieldNames.size() - 1; i >= 0; --i)
        index->insert(fieldNames[i].toLower(), i);
    rows_ = fieldNames.isEmpty() ? 0 : int(values.size() / fieldNames.size());
    names_ = std::make_shared<QStringList>(std::move(fieldNames));
    index_ = std::move(index);
    values_ = std::make_shared<std::vector<QVariant>>(std::move(values));
}

QString Recordset::fieldName(int position) const
{
    if (position < 0 || position >= fieldCount())
        throw AppError(AppError::kItemNotFound, QStringLiteral("No se encontró el elemento %1 en la colección.").arg(position));
    return names_->at(position);
}

int Recordset::fieldIndex(const QString& name) const
{
    auto it = index_->constFind(name.toLower());
    if (it == index_->constEnd())
        throw AppError(AppError::kItemNotFound, QStringLiteral("No se encontró el elemento %1 en la colección.").arg(name));
    return it.value();
}

bool Recordset::hasField(const QString& name) const
{
    return index_->contains(name.toLower());
}

void Recordset::MoveNext()
{
    if (eof())
        throw AppError(3021, kNoCurrentRow);
    ++current_;
}

const QVariant& Recordset::value(int position) const
{
    return at(current_, position);
}

const QVariant& Recordset::value(const QString& name) const
{
    return at(current_, fieldIndex(name));
}

const QVariant& Recordset::at(int row, int position) const
{
    if (row < 0 || row >= rows_)
        throw AppError(3021, kNoCurrentRow);
    if (position < 0 || position >= fieldCount())
        throw AppError(AppError::kItemNotFound, QStringLiteral("No se encontró el elemento %1 en la colección.").arg(position));
    return (*values_)[size_t(row) * size_t(fieldCount()) + size_t(position)];
}

bool comoBool(const QVariant& value)
{
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok && number != 0;
    }
    return value.toDouble() != 0;
}

double comoNumero(const QVariant& value)
{
    return value.isNull() ? 0.0 : value.toDouble();
}

QDate comoFecha(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QDateTime comoFechaHora(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString text = value.toString();
    QDateTime dateTime = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dateTime.isValid())
        dateTime = QDateTime::fromString(text, Qt::ISODate);
    if (!dateTime.isValid())
        dateTime = comoFecha(value).startOfDay();
    return dateTime;
}

}  // namespace forrax::db
