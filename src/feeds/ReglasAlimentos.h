#pragma once

#include <QString>
#include <QVector>

namespace forrax::feeds {

// What the feed grid does with a value typed into a cell.
struct ResultadoCelda {
    bool rechazar = false;  // the cell keeps its former value
    bool marcar = true;     // the row is written at the next save
    QString valor;          // the value the cell takes when accepted
    QString mensaje;        // shown before anything else when not empty
    QString titulo;         // empty: the program's own title; always an exclamation
};

// How a feed row of the grid is selected, with its purchase lots.
struct SeleccionAlimento {
    bool elegida = false;      // the feed's own row
    bool loteElegido = false;  // one of its purchase-lot rows
};

// Whether, going down from the top until the first selected feed, a feed that is not
// selected has a selected purchase lot: the change would then fall on the lots, whose
// figures come from the purchases and are never written from the grid.
bool loteElegidoAntes(const QVector<SeleccionAlimento>& filas);

// The rules of a typed value: nothing changes on purchase lots (`enLotes`: the edited row
// is one, or one is selected as `loteElegidoAntes` says) nor in water's name; numeric cells
// take numbers only, shown "#,##0.000"; a dry matter above 1 is a percentage and is stored
// as a fraction; names lose their commas; the scoring strictness is a whole number from 0
// to 10. A refused number or strictness still marks the row, so that "Grabar" lights up.
//
// Numbers are read by `core::leerNumeroTecleado` with "." as the decimal point, as the cell
// turns a typed "." into the decimal separator: "1.234" is 1,234 in Spanish, never 1234.
// Every "." is not made a "," blindly: a number the grid formatted ("2.800,000") has the
// decimal separator already and reads in the locale's format; stored figures show with
// no thousands grouped ("1234"), so a "." alone is always one the user typed.
ResultadoCelda Report_ValueChanging(int columna, bool enLotes, bool esAgua, const QString& nuevo);

}  // namespace forrax::feeds
