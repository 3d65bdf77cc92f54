#pragma once

#include <optional>

#include <QHash>
#include <QString>
#include <QVariant>

namespace forrax::production {

// One worksheet of a workbook as read: its cells by row and column, both counted from 1.
// A cell's value is a number (double), a text (QString), a date (QDate, for a number the
// cell shows as a date) or nothing (an invalid QVariant) for an empty cell.
class HojaLeida {
public:
    QVariant celda(int fila, int columna) const { return celdas_.value(clave(fila, columna)); }
    void poner(int fila, int columna, const QVariant& valor) { celdas_.insert(clave(fila, columna), valor); }

private:
    static quint64 clave(int fila, int columna) { return (quint64(quint32(fila)) << 32) | quint32(columna); }
    QHash<quint64, QVariant> celdas_;
};

// Reads the worksheet named `nombre` (letter case ignored) of an .xlsx workbook, or of an old
// .xls one, by the file's first bytes; none when the workbook has no such sheet. Only rows
// and columns up to the given ones are kept. A file that is no workbook, or that cannot be
// read, raises AppError naming it.
std::optional<HojaLeida> leerHojaExcel(const QString& ruta, const QString& nombre, int filas, int columnas);

} // namespace forrax::production
