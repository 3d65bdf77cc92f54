#pragma once

#include <QSize>
#include <QString>
#include <QTabWidget>

class QPrinter;

namespace forrax::chart {
class ChartView;
}
namespace forrax::ui {
class ReportGrid;
}

namespace forrax::reports {

// The size of a report's chart on paper: the window's less its frame, never so small
// that its texts crowd.
QSize tamanoImpreso(const QSize& ventana);

// A report's grid and chart on two tabs, "Datos" and "Grafico", and the printing of the
// one in front: the grid under `encabezado` with the program's footers, or the chart on
// a landscape sheet.
class PestanasInforme : public QTabWidget {
    Q_OBJECT
public:
    explicit PestanasInforme(QWidget* parent);

    // The chart on a page of the window's own making, with the controls that go with it:
    // `pagina` holds the chart in its layout and takes the place of the chart's tab.
    void setPaginaGrafico(QWidget* pagina);

    bool graficoAlFrente() const;
    // The print preview of the tab in front, over `ventana`.
    void vistaPrevia(QWidget* ventana, const QString& encabezado);
    void imprimir(QPrinter& printer, const QString& encabezado);

    ui::ReportGrid* const Report;
    chart::ChartView* const Chart;
};

} // namespace forrax::reports
