#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "report_designer/DefinicionReporte.h"
#include "report_runner/ColumnasReporte.h"

namespace forrax::report_runner {

// What the expression editor of a report does with the result's columns: row j of the
// editor is result column j, with its caption and its expression ("Calculo").

// A result column as the editor lists it.
struct ColumnaEcuacion {
    QString campo;      // the field name as the query gives it, marks included ("Kg Real'")
    QString titulo;     // its caption in the grid
    QString expresion;  // the expression it has, empty for none

    friend bool operator==(const ColumnaEcuacion&, const ColumnaEcuacion&) = default;
};

// The editor's "Columna" text of column j: "(3) Kg Real".
QString textoColumnaEditor(int j, const QString& titulo);

// The result's columns as the editor lists them, each with the expression the option
// stores for it (not the sum or average the column may show meanwhile).
std::vector<ColumnaEcuacion> columnasEcuacion(const std::vector<ColumnaReporte>& columnas,
                                              const report_designer::OpcionReporte& opcion);

// Whether the editor's "Calculo" texts, one per column, differ from the columns'
// expressions: what "Validar" would store (blanks around a text do not count).
bool ecuacionesEditadas(const std::vector<ColumnaEcuacion>& columnas, const QStringList& calculos);

// A column whose expression "Validar" changes: the text to store for it, empty to take
// its expression away.
struct CambioEcuacion {
    int columna = 0;
    QString campo;
    QString expresion;

    friend bool operator==(const CambioEcuacion&, const CambioEcuacion&) = default;
};

// What "Validar" makes of the editor's "Calculo" texts, one per column (blanks around a
// text do not count; a missing one leaves its column as it is).
struct Validacion {
    // Set when a changed text is no expression or uses a column the result does not have,
    // naming the column: then nothing is stored and the editor stays open.
    std::optional<QString> error;
    // The columns whose text changed, to store.
    std::vector<CambioEcuacion> cambios;
    // Every column's expression once stored: each column with a text is an expression
    // column, each without one is not (it shows its query's values again).
    QStringList expresiones;
};
Validacion validarEcuaciones(const std::vector<ColumnaEcuacion>& columnas, const QStringList& calculos);

// Writes the changes into an option's totals rows. A column's row is the one of its field
// name, the one at its position first when the name repeats, since the report reads the
// expressions back by field name; a column without a row gets one, in position order,
// so that no expression is lost. Rows of other columns stay as they are.
void escribirEcuaciones(std::vector<report_designer::FilaTotaliza>& totaliza, const std::vector<CambioEcuacion>& cambios);

}  // namespace forrax::report_runner
