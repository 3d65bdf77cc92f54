/*
 * Gathers the values of one new row in two lists parallel to the column names, the values and
 * whether each was set, then builds an INSERT of the set ones alone. Access by name is turned into
 * a position first, so both forms meet in the same range check.
 */
#include "platform/db/NuevaFila.h"

#include "platform/db/Conexion.h"
#include "platform/db/DbErrors.h"

namespace forrax::db {

NuevaFila::NuevaFila(Conexion& conexion, QString table, QStringList columns)
    : conexion_(conexion), table_(std::move(table)), columns_(std::move(columns)),
      values_(columns_.size()), set_(columns_.size(), false)
{
}

void NuevaFila::set(int position, const QVariant& value)
{
    check(position);
    values_[position] = value;
    set_[position] = true;
}

void NuevaFila::set(const QString& column, const QVariant& value)
{
    set(position(column), value);
}

QVariant NuevaFila::value(int position) const
{
    check(position);
    return values_[position];
}

QVariant NuevaFila::value(const QString& column) const
{
    return value(position(column));
}

QVariant NuevaFila::insert()
{
    QStringList names;
    QStringList marks;
    QVariantList params;
    for (int i = 0; i < columns_.size(); ++i) {
        // A field set to a null value counts as set and is stored as NULL.
        if (!set_[i])
            continue;
        // The three lists grow together: with a and c set out of a, b, c, the text ends "(a,c)
        // VALUES (?,?)".
        names << columns_[i];
        marks << QStringLiteral("?");
        params << values_[i];
    }
    QString sql;
    if (names.isEmpty())
        sql = conexion_.engine() == Engine::Sqlite ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table_)
                                                   : QStringLiteral("INSERT INTO %1 () VALUES ()").arg(table_);
    else
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table_, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    conexion_.execute(sql, params);
    // Asked for right after the insert, since the id belongs to the connection and not to this
    // row.
    return conexion_.lastInsertId();
}

int NuevaFila::position(const QString& column) const
{
    // If two columns differ only in case, the first one is found.
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    raiseItemNotFound(column);
}

void NuevaFila::check(int position) const
{
    if (position < 0 || position >= columns_.size())
        raiseItemNotFound(QString::number(position));
}

}  // namespace forrax::db
