#pragma once

#include "platform/chart/ChartDesign.h"
#include "production/ReglasProduccion.h"

namespace forrax::production {

// The chart of litres per head per day: a line per activity over the listed days, each
// point's tooltip "[activity] Día dd/MM/yyyy: value".
chart::ChartDesign disenoProduccion(const GraficoProduccion& grafico);

}  // namespace forrax::production
