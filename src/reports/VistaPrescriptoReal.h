#pragma once

#include <QDate>
#include <QString>
#include <QVector>

#include "platform/chart/ChartDesign.h"
#include "reports/PrescriptoReal.h"

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::reports {

// The items of a row of the comparison; "Fecha" shows only when compared by day.
namespace col_infter {
enum { Fecha, Receta, Alimento, Prescriptos, Reales, Diferencia, Porcentaje, Cantidad };
}

// Fills the grid with the rows; compared by day, each day's and each group's totals to
// come from the grid: the kilograms summed, the difference and its percent from those
// sums, but a day's prescribed kilograms are the day's own. The footer: "Consumo total"
// and the totals of the whole load, the days' prescribed kilograms.
void llenarPrescriptoReal(ui::ReportGrid& grilla, const PrescriptoVsReal& datos, bool porFecha);

// The chart of the days: the prescribed (blue) and real (red) kilograms of every day.
chart::ChartDesign graficoPrescriptoReal(const QDate& hasta, const PrescriptoVsReal& datos);

}  // namespace forrax::reports
