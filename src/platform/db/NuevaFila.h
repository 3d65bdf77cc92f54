#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace forrax::db {

class Conexion;

// A row being added to a table: fields are set by position or by name, can be
// read back before storing, and insert() stores it and returns the new row's id.
// Fields left unset take the column's default.
class NuevaFila {
public:
    NuevaFila(Conexion& conexion, QString table, QStringList columns);

    void set(int position, const QVariant& value);
    void set(const QString& column, const QVariant& value);
    QVariant value(int position) const;
    QVariant value(const QString& column) const;

    QVariant insert();

private:
    int position(const QString& column) const;
    void check(int position) const;

    Conexion& conexion_;
    QString table_;
    QStringList columns_;
    QVector<QVariant> values_;
    QVector<bool> set_;
};

}  // namespace forrax::db
