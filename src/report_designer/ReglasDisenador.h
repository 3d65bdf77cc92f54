#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QVector>

namespace forrax::report_designer {

// The column lists of one option of a report being designed, as plain data: what the
// designer shows under the option's tab and saves with it.

// A column offered as the chart's categories ("Columna X:"), with its place in the result.
struct ColumnaCategoria {
    QString nombre;
    int posicion = 0;
    friend bool operator==(const ColumnaCategoria&, const ColumnaCategoria&) = default;
};

// A row of the totals list: a value column, whether it is drawn as a chart series and
// how it is totalled ("Suma", "Promedia" or empty).
struct FilaTotales {
    int posicion = 0;
    QString campo;
    bool serie = false;
    QString calculo;
    friend bool operator==(const FilaTotales&, const FilaTotales&) = default;
};

// A column of the grouping grid: whether rows are grouped on its repeated values, and
// otherwise how it is totalled in a group (empty until chosen).
struct ColumnaAgrupa {
    QString campo;
    bool agrupa = false;
    QString operacion;
    friend bool operator==(const ColumnaAgrupa&, const ColumnaAgrupa&) = default;
};

struct ListasOpcion {
    QVector<ColumnaCategoria> categorias;
    QVector<FilaTotales> totales;
    QVector<ColumnaAgrupa> agrupa;
    QString columnaX;     // empty: no chart categories chosen
    QString tipoGrafico;  // one of tiposGrafico()
    bool agrupar = false; // the option's rows are grouped
    friend bool operator==(const ListasOpcion&, const ListasOpcion&) = default;
};

// The chart types offered, in order.
const QStringList& tiposGrafico();
// The ways a column is totalled, offered in the totals list and the grouping grid.
const QStringList& operaciones();

enum class AspectoColumna { Izquierda, Derecha, Oculta };
// How the grouping grid shows a column: summed and averaged columns right-aligned, a
// column marked with "~" only hidden.
AspectoColumna aspectoEnAgrupa(const QString& nombre);

// The lists of an option whose query returns `columnas`, in result order, with no
// choices made.
ListasOpcion listasDeColumnas(const QStringList& columnas);
// The lists for `columnas` keeping, by exact column name, what the author had chosen in
// `anteriores`: grouping ticks and group totals, chart series and automatic totals, the
// X column (cleared when no column of that name is left) and the chart type. A column
// with a new name starts empty; one that is gone takes its choices with it.
ListasOpcion conservarElecciones(const ListasOpcion& anteriores, const QStringList& columnas);

// Whether a typed total is kept: one of operaciones(), or empty for none.
bool aceptaOperacion(const QString& valor);
// The operation a grouping row stores for a column.
QString operacionAgrupa(const ColumnaAgrupa& columna);

}  // namespace forrax::report_designer
