/*
 * Turns figures computed elsewhere into what the start screen shows, a grid of scores and a line
 * chart. The chart places each day at its index in `dias`, and the last function turns such an
 * index back into a date, so `dias` has to start at `semana.desde` and hold consecutive days.
 */
#include "reports/PantallaInicio.h"

#include <algorithm>
#include <functional>

#include "core/Formato.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::reports {

namespace {

// The x of a point is its day's index from 0, which lines it up with the labels: they are appended
// from the same `dias` in the same order.
chart::Series serie(const QString& nombre, QRgb color, const QVector<DiaGrafico>& dias,
                    const std::function<double(const DiaGrafico&)>& valor)
{
    // QColor takes a QRgb as opaque whatever its alpha byte, so 0x0000FF draws a solid blue.
    chart::Series s{nombre, {}, QColor(color)};
    for (int i = 0; i < dias.size(); ++i)
        s.points.append({double(i), valor(dias[i])});
    return s;
}

enum ColumnaPuntaje { kOperario, kPuntaje };

}  // namespace

void llenarGrillaPuntajes(ui::ReportGrid& grilla, const QVector<PuntajeOperario>& puntajes)
{
    // Records and columns both go first, so that a second call refills the grid instead of adding
    // to it.
    grilla.clearRecords();
    grilla.clearColumns();
    grilla.addColumn(kOperario, QStringLiteral("Operario"), 100);
    grilla.addColumn(kPuntaje, QStringLiteral("Puntaje"), 50)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const PuntajeOperario& p : puntajes)
        grilla.records().add()->addItems({p.nombre, textoPuntaje(p.puntaje)});
    grilla.populate();
}

chart::ChartDesign graficoInicio(const SemanaInicio& semana, ModoGrafico modo, const QVector<DiaGrafico>& dias)
{
    chart::ChartDesign design;
    design.kind = chart::ChartKind::Line;
    design.locale = core::localePrograma();
    for (const DiaGrafico& d : dias)
        design.labels.append(core::formatoFecha(d.fecha));
    design.series.append(serie(QStringLiteral("Prescripto"), 0x0000FF, dias, [](const DiaGrafico& d) { return d.prescripto; }));
    if (modo == ModoGrafico::Comparativo) {
        design.title = QStringLiteral("Sucesos ") + textoSemana(semana);
        design.y.title = QStringLiteral("Comparativo");
        design.series.append(serie(QStringLiteral("Carga"), 0xFF0000, dias, [](const DiaGrafico& d) { return d.carga; }));
        design.series.append(serie(QStringLiteral("Descarga"), 0x00FF00, dias, [](const DiaGrafico& d) { return d.descarga; }));
        // Room above the highest line, a fifth of it.
        double mayor = 0;
        for (const DiaGrafico& d : dias)
            mayor = std::max({mayor, d.prescripto, d.carga, d.descarga});
        // With every figure at 0 both limits would be 0, so the axis keeps its defaults; a highest
        // value of 5000 gives an axis from 0 to 6000.
        if (mayor > 0) {
            design.y.min = 0;
            design.y.max = mayor * 1.2;
        }
    } else {
        design.title = QStringLiteral("Prescripto Vs Real - ") + textoSemana(semana);
        design.y.title = QStringLiteral("Kilos");
        design.x.title = QStringLiteral("Fechas");
        design.series.append(serie(QStringLiteral("Real"), 0xFF0000, dias, [](const DiaGrafico& d) { return d.carga; }));
    }
    return design;
}

QDate diaDelPunto(const SemanaInicio& semana, int punto)
{
    return semana.desde.addDays(punto);
}

}  // namespace forrax::reports
