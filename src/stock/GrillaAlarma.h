#pragma once

#include <QVector>

#include "stock/ProyeccionStock.h"

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::stock {

// Fills the start screen's stock-alarm grid: a row a feed with its level's icon and the
// days its stock lasts, its purchase lots beneath under a heading. The grid's icons
// 1 to 4 are the levels' (see NivelAlarma).
void llenarAlarmaStock(ui::ReportGrid& grilla, const QVector<FilaAlarma>& filas);

}  // namespace forrax::stock
