#pragma once

#include <QVector>

#include "report_designer/GrillasDisenador.h"

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::report_designer {

// Gives a grid its columns as listed: item i is column i, with its caption, width, and
// whether it is editable and shown.
void agregarColumnas(ui::ReportGrid& grilla, const QVector<ColumnaGrilla>& columnas);
// The same for a tree grid: column `arbol` draws the tree and is the only one that resizes.
void agregarColumnasDeArbol(ui::ReportGrid& grilla, const QVector<ColumnaGrilla>& columnas, int arbol);

}  // namespace forrax::report_designer
