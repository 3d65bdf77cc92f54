#pragma once

#include <optional>

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

namespace forrax::production {

// One worksheet of a workbook as read: its cells by row and column, both counted from 1.
// A cell's value is a number (double), a text (QString), a date (QDate, for a number the
// cell shows as a date, in the workbook's date system) or nothing (an invalid QVariant)
// for an empty cell. A formula the workbook keeps no value of (a workbook written by a
// program that does not calculate) has no value to read, which is not an empty cell.
class HojaLeida {
public:
    QVariant celda(int fila, int columna) const { return celdas_.value(clave(fila, columna)); }
    void poner(int fila, int columna, const QVariant& valor) { celdas_.insert(clave(fila, columna), valor); }
    bool sinCalcular(int fila, int columna) const { return sinCalcular_.contains(clave(fila, columna)); }
    void ponerSinCalcular(int fila, int columna) { sinCalcular_.insert(clave(fila, columna)); }

private:
    static quint64 clave(int fila, int columna) { return (quint64(quint32(fila)) << 32) | quint32(columna); }
    QHash<quint64, QVariant> celdas_;
    QSet<quint64> sinCalcular_;
};

// Reads the worksheet named `nombre` (letter case ignored) of an .xlsx workbook, or of an old
// .xls one, by the file's first bytes; none when the workbook has no such sheet. Only rows
// and columns up to the given ones are kept. A file that is no workbook, or that cannot be
// read, raises AppError naming it.
std::optional<HojaLeida> leerHojaExcel(const QString& ruta, const QString& nombre, int filas, int columnas);

} // namespace forrax::production
