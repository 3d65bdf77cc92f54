#pragma once

#include <functional>

#include <QDate>
#include <QWidget>

#include "audit/GraficoAuditoria.h"

class QChartView;

namespace forrax::audit {

// The audit's per-day chart: the prescribed, loaded and unloaded (or suggested and
// real) kilograms of every day, each point with its figure as a tooltip. A double
// click on a point opens that day.
class FrmGrafico : public QWidget {
    Q_OBJECT
public:
    explicit FrmGrafico(QWidget* parent = nullptr);

    // What a double click on a point does with its day; the shell sets it.
    static std::function<void(const QDate&)>& abrirDia();

    // Draws the chart anew; the previous one goes.
    void Dibujar_Grafico(const DatosGrafico& datos);

    QChartView* Chart = nullptr;

private:
    QVector<QDate> dias_;
};

}  // namespace forrax::audit
