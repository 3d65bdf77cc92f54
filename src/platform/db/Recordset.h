#pragma once

#include <memory>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "platform/db/FieldIndex.h"

namespace forrax::db {

// The rows a query returned, read forward with fields by position or by name.
// All rows are fetched at once, so the row count is known before the first row is read.
class Recordset {
public:
    Recordset();
    Recordset(QStringList fieldNames, std::vector<QVariant> values);

    int RecordCount() const { return rows_; }
    int fieldCount() const { return fields_->count(); }
    QString fieldName(int position) const { return fields_->name(position); }
    // The position of a field, matched without regard to case; raises error 3265 when missing.
    int fieldIndex(const QString& name) const { return fields_->position(name); }
    bool hasField(const QString& name) const { return fields_->contains(name); }

    bool eof() const { return current_ >= rows_; }
    bool empty() const { return rows_ == 0; }
    void MoveNext();
    void MoveFirst() { current_ = 0; }
    int position() const { return current_; }

    // The field of the current row; raises error 3021 past the last row.
    const QVariant& value(int position) const;
    const QVariant& value(const QString& name) const;
    const QVariant& operator[](int position) const { return value(position); }
    const QVariant& operator[](const QString& name) const { return value(name); }

    // Any row, without moving.
    const QVariant& at(int row, int position) const;

private:
    std::shared_ptr<const FieldIndex> fields_;
    std::shared_ptr<const std::vector<QVariant>> values_;
    int rows_ = 0;
    int current_ = 0;
};

// Readers that accept what either engine gives back for the same column.
bool comoBool(const QVariant& value);  // -1, 1, "true", "-1" are true
double comoNumero(const QVariant& value);
QDate comoFecha(const QVariant& value);
QDateTime comoFechaHora(const QVariant& value);
// A time of day: a time, a text "HH:mm" or "HH:mm:ss…", or the time of a date and time.
QTime comoHora(const QVariant& value);

// A value as the server gives it: the local file keeps dates as ISO texts, a day
// "2024-01-03" or a moment "2024-01-03 10:30:00", where the server gives a date or a
// date and time; such a text becomes that date or date and time, and any other value
// (a text that only looks like one included) stays as it is.
QVariant fechaComoEnServidor(const QVariant& value);
// The same for every value of some rows, in place.
void fechasComoEnServidor(QVector<QVector<QVariant>>& filas);

}  // namespace forrax::db
