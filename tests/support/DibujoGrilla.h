#pragma once

namespace forrax::ui {
class ReportGrid;
}  // namespace forrax::ui

namespace forrax::test {

// Paints the grid's rows and counts the pixels of a row's expand button, at the left
// of the cell under `columna`, that differ from the row's background: none where
// nothing is drawn.
int puntosDelBotonExpandir(const ui::ReportGrid& grilla, int fila, int columna);

}  // namespace forrax::test
