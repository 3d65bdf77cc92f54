#pragma once

#include <QSize>

#include "platform/chart/ChartDesign.h"

class QPrinter;

namespace forrax::chart {

// Prints the chart on one landscape sheet, as a view of `size` pixels shows it (an empty
// size: as large as the sheet holds), below the logo in the top right corner; the
// printer keeps its orientation afterwards.
// Raises the printer's failure (error 482) when the job cannot start.
void printChart(QPrinter& printer, const ChartDesign& design, QSize size);

} // namespace forrax::chart
