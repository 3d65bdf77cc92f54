#pragma once

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::herds {

// Where the selection goes when Enter is released on the grid's last row.
enum class AlFinal { SeQuita, QuedaSeleccionada };

// Enter in a list whose numbers are typed row after row: the first selected row hands
// its selection to the next row that holds a record, whose cell of column `columna`
// opens for editing. With no selected row nothing moves.
void editarFilaSiguiente(ui::ReportGrid& grilla, int columna, AlFinal alFinal);

}  // namespace forrax::herds
