#pragma once

#include <optional>

#include <QColor>
#include <QDate>
#include <QString>
#include <QVector>

#include "platform/chart/ChartDesign.h"
#include "reports/HorariosRodeo.h"

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::reports {

// The unloads of a herd in the grid: "Fecha", "Viaje" ("Viaje 2") and "Hora" ("HHMM").
void llenarHorarios(ui::ReportGrid& grilla, const QVector<Descarga>& descargas);

// The unloads of one herd, one series per place in the day: "Viaje 1" the first unload
// of every day, "Viaje 2" the second, and so on.
struct SerieHorarios {
    QString nombre{};
    QVector<Descarga> descargas{};
    std::optional<QColor> color{};
};
QVector<SerieHorarios> seriesPorViaje(const QVector<Descarga>& descargas);

// A scatter chart of feeding times: a place per day from `desde` to `hasta`, the time
// of day upwards, a point per unload (none on a day without one), each series with a
// symbol and a colour of its own that stay from one drawing to the next.
chart::ChartDesign graficoHorarios(const QString& titulo, const QString& tituloY, const QDate& desde, const QDate& hasta,
                                 const QVector<SerieHorarios>& series);

}  // namespace forrax::reports
