#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include "audit/GrillaAuditoria.h"

namespace forrax::audit {

// One day's kilograms: prescribed, then loaded or suggested, then unloaded or real.
struct TotalDia {
    QDate dia;
    double prescriptos = 0;
    double segundo = 0;
    double tercero = 0;
};

// A group's kilograms, as its group total shows them.
struct TotalGrupo {
    QString etiqueta;  // the group's value in the grouping column
    QDate fecha;       // the group's day, when the grid is grouped by day
    double prescriptos = 0;
    double segundo = 0;
    double tercero = 0;
};

// The day totals of a view, by day; a trip, load or unload without prescribed
// kilograms adds none. Groups of the same day (under different outer groups) add up.
QVector<TotalDia> totalesPorDia(const QVector<ViajeAuditado>& viajes);
QVector<TotalDia> totalesPorDia(const QVector<CargaAuditada>& cargas);
QVector<TotalDia> totalesPorDia(const QVector<DescargaAuditada>& descargas);
QVector<TotalDia> totalesPorDia(const QVector<TotalGrupo>& grupos);

struct SerieGrafico {
    QString nombre;
    quint32 colorRgb = 0;  // red in the highest byte
    // One value per point; in the per-day chart none after the last day with figures.
    QVector<std::optional<double>> valores;
};

struct DatosGrafico {
    QString titulo;
    QString tituloEjeX;
    QStringList etiquetas;  // the x label of each point
    QVector<QDate> dias;    // the day of each point in the per-day chart; none per group
    QVector<SerieGrafico> series;
};

// "Comparativo por: " and " - " before each chosen filter's text, or "Comparativo"
// when none is chosen; an empty text or "Todos..." is no choice.
QString tituloGrafico(const QStringList& filtros);

// The per-day chart of the days from `desde` to `hasta`: three series (blue for the
// prescribed kilograms, red and green for the view's other two), each day in whole
// kilograms as the totals show them, 0 on a day without figures before the last day
// that has some. Totals outside the days are left out.
DatosGrafico graficoPorDia(const QDate& desde, const QDate& hasta, Vista vista,
                           const QVector<TotalDia>& totales, const QStringList& filtros);

// The chart of a grid grouped by another column than the date: one point per group,
// in the grid's order, labelled with the group's value; the x axis titled with the
// grouping column's caption.
DatosGrafico graficoPorGrupo(Vista vista, const QString& tituloEjeX, const QVector<TotalGrupo>& grupos,
                             const QStringList& filtros);

// The tooltip of a point: "[Kg Prescriptos] Día 10/03/2026: 1.234".
QString textoPunto(const QString& serie, const QString& etiqueta, double valor);

}  // namespace forrax::audit
