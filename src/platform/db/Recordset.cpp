#include "platform/db/Recordset.h"

namespace forrax::db {

Recordset::Recordset()
    : fields_(std::make_shared<FieldIndex>()), values_(std::make_shared<std::vector<QVariant>>())
{
}

Recordset::Recordset(QStringList fieldNames, std::vector<QVariant> values)
    : rows_(fieldNames.isEmpty() ? 0 : int(values.size() / size_t(fieldNames.size())))
{
    fields_ = std::make_shared<FieldIndex>(std::move(fieldNames));
    values_ = std::make_shared<std::vector<QVariant>>(std::move(values));
}

void Recordset::MoveNext()
{
    if (eof())
        raiseNoCurrentRow();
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
        raiseNoCurrentRow();
    fields_->check(position);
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

QTime comoHora(const QVariant& value)
{
    if (value.typeId() == QMetaType::QTime)
        return value.toTime();
    // "HH:mm" as the tablets write it and "HH:mm:ss" as a bound time is stored, in one reading.
    const QTime hora = QTime::fromString(value.toString(), Qt::ISODate);
    return hora.isValid() ? hora : comoFechaHora(value).time();
}

QVariant fechaComoEnServidor(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    if ((text.size() != 10 && text.size() != 19) || text.at(4) != u'-' || text.at(7) != u'-')
        return value;
    if (text.size() == 10) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        return date.isValid() ? QVariant(date) : value;
    }
    const QDateTime dateTime = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return dateTime.isValid() ? QVariant(dateTime) : value;
}

void fechasComoEnServidor(QVector<QVector<QVariant>>& filas)
{
    for (QVector<QVariant>& fila : filas)
        for (QVariant& valor : fila)
            valor = fechaComoEnServidor(valor);
}

}  // namespace forrax::db
