#pragma once

#include <array>

#include <QString>
#include <QStringList>
#include <QVector>

#include "report_designer/DefinicionReporte.h"
#include "report_designer/ReglasDisenador.h"
#include "report_designer/ReglasFiltros.h"

namespace forrax::report_designer {

// What the designer shows of one option: its name, its SQL and drill-down query, its
// filter rows as shown and its column lists.
struct OpcionEditada {
    QString nombre;
    QString sql;
    QString subSql;
    QVector<FilaFiltro> filtros = filtrosVacios();
    ListasOpcion listas = listasDeColumnas({});
};

using OpcionesEditadas = std::array<OpcionEditada, kOpcionesPorReporte>;

// A stored option as the designer shows it, its lists made from the columns its query
// returns (none when it has no SQL) with the stored chart, totals and grouping applied by
// column name: ten filter rows numbered 1 to 10, the stored slots in their places.
OpcionEditada opcionParaEditar(const OpcionReporte& opcion, const QStringList& columnas);

// The columns a stored option's lists name, for an option whose query no longer runs: its
// grouping columns (one per query column), or else its X column and its value columns in
// their places. Saving it again then keeps its chart, grouping and totals.
QStringList columnasGuardadas(const OpcionReporte& opcion);

// What the designer stores for what it shows: the options with an SQL text with their
// filters in the order shown; for every option its chart (the X column, the ticked value
// columns), its grouping while grouping is on (a row per column) and a totals row per
// value column.
DefinicionReporte definicionEditada(const QString& nombre, int icono, const OpcionesEditadas& opciones);

}  // namespace forrax::report_designer
