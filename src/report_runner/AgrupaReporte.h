#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "report_designer/DefinicionReporte.h"

namespace forrax::report_runner {

// The value of expression column `columna` for a row: the evaluator of the expressions
// users write over "(n)", the value of column n of the row. It gives an empty value for a
// row where the expression cannot be worked out (a division by zero, an empty column), so
// that one such row leaves its cell empty and the listing goes on.
using Evaluador = std::function<QVariant(int columna, const QString& expresion, const QVector<QVariant>& fila)>;

// The error of a value a merged row adds up that is no number.
inline constexpr int kValorNoNumerico = 13;

// The merged listing of an option with grouping rows: consecutive rows of the query that
// hold the same values in every column marked "agrupa" make one row. Every column with a
// grouping row of another kind adds up the group's values (an empty value adds 0); when
// the group ends a "Promedia" column is divided by the group's rows and an expression
// column ("Suma" and "agrupa" aside, any other text) takes its expression's value over
// the merged row; a column with no grouping row keeps the group's first value. Columns
// are matched to grouping rows by their names without "'" and "^", the first row of a
// name counting. Rows are merged as they come, nothing is sorted: a group split by
// another comes out twice.
class FilasAgrupadas {
public:
    FilasAgrupadas(const QStringList& campos, const std::vector<report_designer::FilaAgrupa>& agrupa, Evaluador evaluar);

    // Whether the option merges its rows: it has grouping rows.
    bool agrupa() const { return !operaciones_.empty(); }

    // Takes the query's next row; gives the merged row of the group it ends, if it ends one.
    std::optional<QVector<QVariant>> agregar(const QVector<QVariant>& fila);
    // Gives the last group's merged row; none when no row came.
    std::optional<QVector<QVariant>> terminar();

private:
    struct Operacion {
        QString operacion;
        int columna = -1;  // the first column of the grouping row's name; -1 for none
    };
    QVector<QVariant> cerrar();

    QStringList campos_;
    std::vector<Operacion> operaciones_;  // one per grouping row, in order
    QVector<int> operacionDe_;            // by column: its grouping row, -1 for none
    Evaluador evaluar_;
    std::optional<QVector<QVariant>> actual_;
    QVector<QVariant> clave_;  // the values the group started with
    int filas_ = 0;
};

}  // namespace forrax::report_runner
