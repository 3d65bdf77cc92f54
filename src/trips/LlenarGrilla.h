#pragma once

#include <QVector>

#include "trips/GrillaViajes.h"

namespace forrax::ui {
class Registro;
class ReportGrid;
}  // namespace forrax::ui

namespace forrax::trips {

// Grids laid out by column lists and filled with rows and their child rows, as the
// planner's grids and the recorded-trip grid show them.

// Empties the grid and gives it the columns, one per item in their order.
void armarColumnas(ui::ReportGrid& grilla, const QVector<ColumnaViajes>& columnas);
// Adds the row with its children under it; returns the row's record.
ui::Registro* agregarViaje(ui::ReportGrid& grilla, const ViajeEnGrilla& viaje);

}  // namespace forrax::trips
