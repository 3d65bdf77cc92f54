#pragma once

#include <vector>

#include <QStringList>
#include <QVector>

#include "report_designer/GrillasDisenador.h"
#include "report_runner/ReglasEcuacion.h"

namespace forrax::report_runner {

// The grid of the expression editor: a row per result column, in the result's order.
namespace col_ecuacion {
inline constexpr int Columna = 0;
inline constexpr int Calculo = 1;
}  // namespace col_ecuacion
const QVector<report_designer::ColumnaGrilla>& columnasEditorEcuacion();

// The cells of the editor's rows, by the columns above: "(3) Kg Real" and its expression.
QVector<QStringList> filasEditorEcuacion(const std::vector<ColumnaEcuacion>& columnas);

}  // namespace forrax::report_runner
