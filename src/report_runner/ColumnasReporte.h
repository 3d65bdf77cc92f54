#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QDate>
#include <QStringList>
#include <QVariant>

#include "report_designer/DefinicionReporte.h"

namespace forrax::report_runner {

// The operations the designer stores for a column's total and its grouping: summed,
// averaged, or (grouping only) grouped on; any other text is an expression.
inline const QString kOperacionSuma = QStringLiteral("Suma");
inline const QString kOperacionPromedia = QStringLiteral("Promedia");
inline const QString kOperacionAgrupa = QStringLiteral("agrupa");

// What a stored totals row makes of its column: the designer's automatic totals "Suma" and
// "Promedia", an expression, or nothing when it is empty.
enum class CalculoColumna { Ninguno, Suma, Promedio, Ecuacion };
CalculoColumna calculoDe(const QString& operacion);

// How a column of a report's result is totalled: summed and averaged columns are
// right-aligned and total in the footers and group rows; an expression column computes
// its value from the other columns of its row.
enum class TipoColumna { Simple, Suma, Promedio, Ecuacion };

// One column of a report's result as the grid shows it.
struct ColumnaReporte {
    QString campo;   // the field's name as the query gives it, marks included
    QString titulo;  // the name without "'" and "^"
    TipoColumna tipo = TipoColumna::Simple;
    bool oculta = false;
    QString ecuacion;  // an expression column's expression
    bool operator==(const ColumnaReporte&) const = default;
};

// The columns of an option's result, from its field names in order: a name with "'" is
// summed, one with "^" (and no "'") averaged, one with "~" (and neither) hidden. The
// option's automatic total of a field (its row of totals, found by the exact name) then
// decides: "Suma" sums it, "Promedia" averages it, another text makes it an expression
// column; an empty one leaves the marks' kind.
std::vector<ColumnaReporte> columnasReporte(const QStringList& campos, const report_designer::OpcionReporte& opcion);

// The day a value of the result holds: a date as the engine gave it, or a text written as
// the program shows days or year first ("2026-12-18", a moment's day too); an invalid date
// for anything else.
QDate diaDeValor(const QVariant& valor);

// The days an averaged column whose caption holds "-" ("Kg-Dia") averages its footer over:
// those of the range from `desde` to `hasta`, whatever the number of rows; none for any
// other column, or for a range without days.
std::optional<int> diasDelPromedio(const ColumnaReporte& columna, const QDate& desde, const QDate& hasta);

// A field's name without the marks "'" and "^": the name the grid, the chart and the
// option's grouping rows know it by.
QString sinMarcas(QString campo);

}  // namespace forrax::report_runner
