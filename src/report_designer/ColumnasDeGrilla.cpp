#include "report_designer/ColumnasDeGrilla.h"

#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::report_designer {

void agregarColumnas(ui::ReportGrid& grilla, const QVector<ColumnaGrilla>& columnas)
{
    for (int i = 0; i < columnas.size(); ++i) {
        ui::Columna* c = grilla.addColumn(i, columnas[i].caption, columnas[i].ancho, true);
        c->setEditable(columnas[i].editable);
        c->setVisible(columnas[i].visible);
    }
}

}  // namespace forrax::report_designer
