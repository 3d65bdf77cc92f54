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

}  // namespace forrax::report_designer
