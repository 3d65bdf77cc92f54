/*
 * Classifies a query column by its alias: one marker anywhere is enough, so "Total^" is a value
 * column.
 */
#include "report_designer/DefinicionReporte.h"

namespace forrax::report_designer {

bool esColumnaDeValor(const QString& columna)
{
    return columna.contains(QLatin1Char('\'')) || columna.contains(QLatin1Char('^')) || columna.contains(QLatin1Char('~'));
}

}  // namespace forrax::report_designer
