#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QVariant>
#include <QVector>

#include "report_runner/ColumnasReporte.h"

namespace forrax::report_runner {

// How the numbers of a report's result show in its grid, column by column. A value of
// the query shows as the grid writes it, with the decimals it has; an expression's value
// shows "#,##0.00" and stays a number, to sort and export. A total, in the footer or in a
// group's total row, takes its column's format: the decimals its column's cells show (two
// for an expression column), never fewer than the total itself needs to two places, so
// that whole heads total "36" and an average of them may read "1,5".
class FormatoResultado {
public:
    FormatoResultado() = default;
    explicit FormatoResultado(const std::vector<ColumnaReporte>& columnas);

    // Notes the decimals the numbers of a row show and gives the texts of its cells that do
    // not show their value as the grid writes it, by column: those of the expression
    // columns; none elsewhere.
    std::vector<std::optional<QString>> anotar(const QVector<QVariant>& fila);

    // A total of column `columna` as its column shows numbers.
    QString total(int columna, double valor) const;

private:
    std::vector<TipoColumna> tipos_;
    std::vector<int> decimales_;  // the most a cell of each column shows, at most two
};

}  // namespace forrax::report_runner
