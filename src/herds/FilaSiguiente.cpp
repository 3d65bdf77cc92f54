/*
 * Moves the selection from the first selected row to the next one that is not a group heading, and
 * opens the given column there for editing. Without a selected row it does nothing.
 */
#include "herds/FilaSiguiente.h"

#include "platform/ui/grid/ReportGrid.h"

namespace forrax::herds {

void editarFilaSiguiente(ui::ReportGrid& grilla, int columna, AlFinal alFinal)
{
    for (int i = 0; i < grilla.rowCount(); ++i) {
        ui::Fila* fila = grilla.row(i);
        if (!fila->isSelected())
            continue;
        ui::Fila* siguiente = nullptr;
        for (int j = i + 1; j < grilla.rowCount() && !siguiente; ++j)
            if (!grilla.row(j)->isGroupRow())
                siguiente = grilla.row(j);
        // Leaves before the deselection below, so the last row keeps its selection; otherwise it
        // is deselected and no row replaces it.
        if (!siguiente && alFinal == AlFinal::QuedaSeleccionada)
            return;
        fila->setSelected(false);
        if (siguiente) {
            siguiente->setSelected(true);
            grilla.setFocusedRow(siguiente);
            grilla.editCell(siguiente, grilla.column(columna));
        }
        grilla.redraw();
        return;
    }
}

}  // namespace forrax::herds
