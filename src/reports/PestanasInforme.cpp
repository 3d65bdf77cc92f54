/*
 * Holds a report's grid and chart in two tabs and sends the one in front to the preview or the
 * printer. The chart's preview calls back into `imprimir`, so both ways draw it with the same
 * code, while the grid's two ways each set up their own ImpresionGrilla.
 */
#include "reports/PestanasInforme.h"

#include "platform/chart/ChartPrint.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/grid/ReportGrid.h"
#include "util/ImpresionGrilla.h"
#include "util/ImpresionVistaPrevia.h"

namespace forrax::reports {

namespace {

// Holds only while the grid's tab is added first, at index 0.
constexpr int kPestanaGrafico = 1;

}  // namespace

QSize tamanoImpreso(const QSize& ventana)
{
    // A window of 1366 x 768 gives 1116 x 618; one of 1000 x 600 would give 750 x 450 and is
    // raised to 800 x 500.
    return ventana.shrunkBy({ 0, 0, 250, 150 }).expandedTo({ 800, 500 });
}

PestanasInforme::PestanasInforme(QWidget* parent)
    : QTabWidget(parent)
    , Report(new ui::ReportGrid(this))
    , Chart(new chart::ChartView(this))
{
    Report->applyStandardLook();
    addTab(Report, QStringLiteral("Datos"));
    addTab(Chart, QStringLiteral("Grafico"));
}

void PestanasInforme::setPaginaGrafico(QWidget* pagina)
{
    removeTab(kPestanaGrafico);  // gone already when the page took the chart over
    insertTab(kPestanaGrafico, pagina, QStringLiteral("Grafico"));
    // The tabs hid the chart while it was a tab of its own: on the page it shows with the page.
    Chart->show();
}

bool PestanasInforme::graficoAlFrente() const
{
    return currentIndex() == kPestanaGrafico;
}

void PestanasInforme::vistaPrevia(QWidget* ventana, const QString& encabezado)
{
    if (graficoAlFrente()) {
        util::mostrarVistaPrevia(
            ventana, QPageLayout::Landscape, [this, encabezado](QPrinter& printer) { imprimir(printer, encabezado); });
        return;
    }
    util::ImpresionGrilla impresion;
    util::piesDelPrograma(impresion, encabezado);
    impresion.VistaPrevia(Report->vista(), ventana);
}

void PestanasInforme::imprimir(QPrinter& printer, const QString& encabezado)
{
    if (graficoAlFrente()) {
        // The size is that of the top-level window around the tabs, not of the tabs themselves;
        // `encabezado` plays no part here.
        chart::printChart(printer, Chart->design(), tamanoImpreso(window()->size()));
        return;
    }
    util::ImpresionGrilla impresion;
    util::piesDelPrograma(impresion, encabezado);
    impresion.Imprimir(Report->vista(), printer);
}

} // namespace forrax::reports
