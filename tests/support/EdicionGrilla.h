#pragma once

#include <QString>
#include <Qt>

namespace forrax::ui {
class Columna;
class Fila;
class ReportGrid;
}  // namespace forrax::ui

namespace forrax::test {

// Types a value into a grid cell as a user does: opens the cell's editor, replaces
// its text and presses Enter. False when the cell would not open for editing. The
// grid's window must be shown.
bool escribirEnCelda(ui::ReportGrid& grilla, ui::Fila* fila, ui::Columna* columna, const QString& texto);
// Replaces the text of the editor open in the grid and presses `tecla`: Enter ends the
// edit, Tab takes it on to the next cell that takes an entry. False when no editor was
// open, or when after Enter one still is, or after Tab none is.
bool escribirEnEditor(ui::ReportGrid& grilla, const QString& texto, Qt::Key tecla = Qt::Key_Return);
// Clicks the button at the right of a cell of the displayed row and column.
void clicEnBoton(ui::ReportGrid& grilla, int fila, int columna);
// Clicks the check box of a cell of the displayed row and column.
void clicEnCasilla(ui::ReportGrid& grilla, int fila, int columna);
// Clicks a displayed row at its last column, as a user selects it (with Ctrl, adds it).
void clicEnFila(ui::ReportGrid& grilla, int fila, Qt::KeyboardModifiers teclas = {});
// Double-clicks a displayed row at its last column, as the window system sends it.
void dobleClicEnFila(ui::ReportGrid& grilla, int fila);
// Clicks a column's header near its left edge, as a user sorts by it.
void clicEnCabecera(const ui::ReportGrid& grilla, int columna);
// Drags a column's header onto the group-by box, as a user groups by it. The box must be shown.
void agruparArrastrando(ui::ReportGrid& grilla, ui::Columna* columna);

}  // namespace forrax::test
