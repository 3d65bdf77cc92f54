#pragma once

#include <functional>

#include <QDate>
#include <QWidget>

#include "audit/GraficoAuditoria.h"
#include "platform/chart/ChartDesign.h"
#include "platform/chart/ChartView.h"

class QPrinter;

namespace forrax::audit {

// The x labels as the chart's axis shows them, each one distinct.
inline constexpr auto& etiquetasDelEje = chart::distinctLabels;

// The chart of the audit's figures: a line per series, a point per label (the points
// after the last day with figures left out), each point with its figure as a tooltip.
chart::ChartDesign disenoDelGrafico(const DatosGrafico& datos);

// The audit's chart: the prescribed, loaded and unloaded (or suggested and real)
// kilograms of every day or of every group, each point with its figure as a tooltip.
// A double click on a point of a day opens that day.
class FrmGrafico : public QWidget {
    Q_OBJECT
public:
    explicit FrmGrafico(QWidget* parent = nullptr);

    // What a double click on a point does with its day (an invalid day: the audit's own
    // days); the shell sets it.
    static std::function<void(const QDate&)>& abrirDia();

    // Draws the chart anew; the previous one goes.
    void Dibujar_Grafico(const DatosGrafico& datos);
    // A double click on point `punto`: a day's point opens that day; a group's is no day:
    // the error box says so and nothing opens.
    void Chart_DblClickHotSpot(int punto);
    // The chart as shown, on a landscape sheet with the logo.
    void Imprimir(QPrinter& printer);

    chart::ChartView* Chart = nullptr;

private:
    QVector<QDate> dias_;
};

} // namespace forrax::audit
