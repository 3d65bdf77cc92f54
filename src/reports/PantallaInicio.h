#pragma once

#include <QDate>
#include <QVector>

#include "platform/chart/ChartDesign.h"
#include "reports/GraficosInicio.h"
#include "reports/PuntajeOperarios.h"

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::reports {

// The scores panel's grid: "Operario" and "Puntaje", one row per operator.
void llenarGrillaPuntajes(ui::ReportGrid& grilla, const QVector<PuntajeOperario>& puntajes);

// The start screen's chart of the week: one line per side, the seven days as labels, a
// point's place is its day's index.
chart::ChartDesign graficoInicio(const SemanaInicio& semana, ModoGrafico modo, const QVector<DiaGrafico>& dias);

// The day of a point of that chart.
QDate diaDelPunto(const SemanaInicio& semana, int punto);

}  // namespace forrax::reports
