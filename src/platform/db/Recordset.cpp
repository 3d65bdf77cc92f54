/*
 * Keeps a query's rows as one flat list of values and reads them through a current row number.
 * Copies of a Recordset share the names and values, but each moves on its own. The free functions
 * after it read a value as a bool, number, date or time whether it came typed or as text, and the
 * last two turn ISO texts into real dates.
 */
#include "platform/db/Recordset.h"

#include <utility>

namespace forrax::db {

// Empty lists rather than null pointers, so the field methods work on a Recordset with no query
// behind it.
Recordset::Recordset()
    : fields_(std::make_shared<FieldIndex>()), values_(std::make_shared<std::vector<QVariant>>())
{
}

Recordset::Recordset(QStringList fieldNames, std::vector<QVariant> values)
    : rows_(fieldNames.isEmpty() ? 0 : int(values.size() / size_t(fieldNames.size())))
{
    // Moved only now, after the initialiser has used their count: 12 values under 3 names made 4
    // rows. No names gives 0 rows, which avoids dividing by zero.
    fields_ = std::make_shared<FieldIndex>(std::move(fieldNames));
    values_ = std::make_shared<std::vector<QVariant>>(std::move(values));
}

void Recordset::MoveNext()
{
    // Stepping from the last row to the end is allowed; stepping again from there raises.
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
    // With 3 fields, row 2 and position 1 read value 2 * 3 + 1 = 7. The reference lasts as long as
    // some Recordset sharing these values.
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
        // "-1" is true; "0", "false" and an empty text are false, the last two because they are no
        // number.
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
    // The first ten characters are the day, so "2024-01-03 10:30:00" gives 2024-01-03; a text with
    // no day there gives an invalid date.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QDateTime comoFechaHora(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString text = value.toString();
    // Cutting at 19 characters drops fractions of a second. A "T" between day and time fails here
    // and is left to the ISO reading, and a text with only a usable day becomes the start of that
    // day.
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
    // "2024-01-03 10:30:00" is no time by itself, so it is read as a moment and gives 10:30:00.
    return hora.isValid() ? hora : comoFechaHora(value).time();
}

namespace {

// The number written by text[from, from + count), or -1 when a character is no digit.
int digitos(const QString& text, qsizetype from, qsizetype count)
{
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

}  // namespace

QVariant fechaComoEnServidor(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    // Read digit by digit: a listing turns a hundred thousand of them.
    const QString text = value.toString();
    // The length is tested first, which keeps every fixed position read below inside the text.
    if ((text.size() != 10 && text.size() != 19) || text.at(4) != u'-' || text.at(7) != u'-')
        return value;
    const int year = digitos(text, 0, 4);
    const int month = digitos(text, 5, 2);
    const int day = digitos(text, 8, 2);
    // QDate also refuses days that do not exist, so "2024-02-30" stays a text.
    const QDate date = year < 0 || month < 0 || day < 0 ? QDate() : QDate(year, month, day);
    if (!date.isValid())
        return value;
    if (text.size() == 10)
        return date;
    if (text.at(10) != u' ' || text.at(13) != u':' || text.at(16) != u':')
        return value;
    // A part that is not all digits comes as -1, which makes the time invalid and leaves the text
    // as it was.
    const QTime time(digitos(text, 11, 2), digitos(text, 14, 2), digitos(text, 17, 2));
    const QDateTime dateTime(date, time);
    return time.isValid() && dateTime.isValid() ? QVariant(dateTime) : value;
}

// A changed type is the sign of a conversion, since other values come back as they were. Reading
// through std::as_const matters: a plain fila[i] would detach a shared row.
void fechasComoEnServidor(QVector<QVector<QVariant>>& filas)
{
    // Only a row that holds such a text is written, so rows shared with the reader's own
    // stay shared.
    for (QVector<QVariant>& fila : filas)
        for (qsizetype i = 0; i < fila.size(); ++i)
            if (QVariant fecha = fechaComoEnServidor(std::as_const(fila)[i]); fecha.typeId() != std::as_const(fila)[i].typeId())
                fila[i] = std::move(fecha);
}

}  // namespace forrax::db
