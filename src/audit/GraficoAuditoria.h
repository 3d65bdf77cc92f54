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

// The day totals of a view, by day; a trip, load or unload without prescribed
// kilograms adds none.
QVector<TotalDia> totalesPorDia(const QVector<ViajeAuditado>& viajes);
QVector<TotalDia> totalesPorDia(const QVector<CargaAuditada>& cargas);
QVector<TotalDia> totalesPorDia(const QVector<DescargaAuditada>& descargas);

struct SerieGrafico {
    QString nombre;
    quint32 colorRgb = 0;  // red in the highest byte
    // One value per day of the chart; none after the last day with figures.
    QVector<std::optional<double>> valores;
};

struct DatosGrafico {
    QString titulo;
    QString tituloEjeX;
    QVector<QDate> dias;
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

// The tooltip of a point: "[Kg Prescriptos] Día 10/03/2026: 1.234".
QString textoPunto(const QString& serie, const QDate& dia, double valor);

}  // namespace forrax::audit
