/*
 * Turns a list of unloads into a grid and into a scatter chart of their times. The grid is rebuilt
 * from nothing on each call: columns, one record per unload, total rules, then the populate that
 * ends it. The chart takes its input in two stages: seriesPorViaje sorts the unloads by trip
 * number, and graficoHorarios places them by day and minute.
 */
#include "reports/VistaHorarios.h"

#include "core/Formato.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::reports {

namespace {

// Top of the time axis, 1440, in the same minutes since midnight as the points.
constexpr int kMinutosDia = 24 * 60;

}  // namespace

void llenarHorarios(ui::ReportGrid& grilla, const QVector<Descarga>& descargas)
{
    grilla.clearColumns();
    grilla.clearRecords();
    grilla.clearGroupOrder();
    grilla.addColumn(0, QStringLiteral("Fecha"), 50);
    grilla.addColumn(1, QStringLiteral("Viaje"), 100);
    grilla.addColumn(2, QStringLiteral("Hora"), 100);
    grilla.records().reserve(int(descargas.size()));
    for (const Descarga& d : descargas) {
        ui::Registro& r = *grilla.records().add();
        // The item keeps the date itself as its value, and the caption only sets the text shown.
        r.addItem()->setValue(d.dia);
        r.item(0)->setCaption(core::formatoFecha(d.dia));
        r.addItem()->setValue(QStringLiteral("Viaje %1").arg(d.viaje));
        // The time itself, shown "HHMM": every time exports alike, as a time.
        r.addItem()->setValue(d.hora);
        r.item(2)->setCaption(textoHora(d.hora));
    }
    // Times do not add up: a grouping makes no totals.
    ui::ReglasTotales sinTotales;
    sinTotales.alAgrupar = false;
    grilla.setTotals(std::move(sinTotales));
    grilla.populate();
}

QVector<SerieHorarios> seriesPorViaje(const QVector<Descarga>& descargas)
{
    // maximoViajes sets the number of series, so a trip number without unloads below the maximum
    // still gets a named, empty series.
    QVector<SerieHorarios> series(maximoViajes(descargas));
    for (int i = 0; i < series.size(); ++i)
        series[i].nombre = QStringLiteral("Viaje %1").arg(i + 1);
    // Trip numbers count from 1 and series from 0, so trip 2 goes to series[1]; the index needs
    // d.viaje between 1 and the maximum.
    for (const Descarga& d : descargas)
        series[d.viaje - 1].descargas << d;
    return series;
}

chart::ChartDesign graficoHorarios(const QString& titulo, const QString& tituloY, const QDate& desde, const QDate& hasta,
                                 const QVector<SerieHorarios>& series)
{
    chart::ChartDesign design;
    design.kind = chart::ChartKind::Scatter;
    design.title = titulo;
    design.locale = core::localePrograma();
    design.x.title = QStringLiteral("Dias");
    design.y = {.title = tituloY, .format = chart::AxisFormat::TimeOfDay, .min = 0, .max = kMinutosDia};
    // One label per day, both ends included, so a label's index equals the x of that day's points.
    for (QDate d = desde; d <= hasta; d = d.addDays(1))
        design.labels << core::formatoFecha(d);
    for (int i = 0; i < series.size(); ++i) {
        chart::Series s{.name = series[i].nombre, .color = series[i].color, .marker = chart::seriesMarker(i),
                        .markerSize = 13};
        for (const Descarga& d : series[i].descargas) {
            // Days from `desde` give x: an unload on the third day at 06:30 lands at x 2, y 390.
            // Unloads without a valid time or outside the range add no point.
            const qint64 dia = desde.daysTo(d.dia);
            if (d.hora.isValid() && dia >= 0 && d.dia <= hasta)
                s.points.append({double(dia), double(d.hora.msecsSinceStartOfDay() / 60000)});
        }
        design.series << s;
    }
    return design;
}

}  // namespace forrax::reports
