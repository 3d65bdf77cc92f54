/*
 * Turns the daily production figures into the design of a line chart, with one series per activity
 * and one label per day.
 */
#include "production/DisenoProduccion.h"

#include "core/Formato.h"

namespace forrax::production {

chart::ChartDesign disenoProduccion(const GraficoProduccion& g)
{
    chart::ChartDesign d;
    d.kind = chart::ChartKind::Line;
    d.title = QStringLiteral("Promedio de Produccion Diaria desde %1 hasta %2")
                  .arg(core::formatoFecha(g.desde), core::formatoFecha(g.hasta));
    d.y.title = QStringLiteral("Comparativo");
    d.y.decimals = 1;
    d.lineWidth = 3;
    d.locale = core::localePrograma();
    for (QDate dia = g.desde; dia.isValid() && dia <= g.hasta; dia = dia.addDays(1))
        d.labels << core::formatoFecha(dia);
    // A day without a value gives no point, and the days after it keep their index: values on the
    // first and third days give x = 0 and x = 2.
    for (const SerieProduccion& s : g.series) {
        chart::Series serie{.name = s.actividad};
        for (int i = 0; i < s.valores.size(); ++i)
            if (s.valores[i])
                serie.points.append({.x = double(i), .y = *s.valores[i]});
        d.series.append(serie);
    }
    return d;
}

}  // namespace forrax::production
