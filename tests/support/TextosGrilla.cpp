/*
 * Both functions walk the columns by index and add a text for each, even an empty one, so entry i
 * always belongs to column i.
 */
#include "support/TextosGrilla.h"

#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::test {

QStringList titulosDeColumnas(const ui::ReportGrid& grilla)
{
    QStringList l;
    for (int i = 0; i < grilla.columnCount(); ++i)
        l << grilla.column(i)->caption();
    return l;
}

QStringList piesDeColumnas(const ui::ReportGrid& grilla)
{
    QStringList l;
    for (int i = 0; i < grilla.columnCount(); ++i)
        l << grilla.column(i)->footerText();
    return l;
}

}  // namespace forrax::test
