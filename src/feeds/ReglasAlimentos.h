#pragma once

#include <QString>

namespace forrax::feeds {

// What the feed grid does with a value typed into a cell.
struct ResultadoCelda {
    bool rechazar = false;  // the cell keeps its former value
    bool marcar = true;     // the row is written at the next save
    QString valor;          // the value the cell takes when accepted
    QString mensaje;        // shown before anything else when not empty
    QString titulo;         // empty: the program's own title; always an exclamation
};

// The rules of a typed value: purchase-lot rows and water's name cannot change; numeric
// cells take numbers only (as `core::leerNumeroTecleado` reads them), shown "#,##0.000"; a dry matter above 1 is a percentage and is stored as a fraction; names
// lose their commas; the scoring strictness is a whole number from 0 to 10. A refused
// number or strictness still marks the row, so that "Grabar" lights up.
ResultadoCelda Report_ValueChanging(int columna, bool esLote, bool esAgua, const QString& nuevo);

}  // namespace forrax::feeds
