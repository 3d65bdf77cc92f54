#include "platform/chart/ChartPrint.h"

#include <QPrinter>
#include <QScopeGuard>

#include "platform/chart/ChartPicture.h"
#include "platform/print/ImpresionHoja.h"
#include "platform/print/ImpresionTrabajo.h"
#include "platform/ui/IconosPorId.h"

namespace forrax::chart {

namespace {

// Where the printed sheet puts the chart and the logo, in twips.
constexpr double kChartX = 500;
constexpr double kChartY = 1500;
constexpr double kLogoX = 14000;
constexpr double kLogoY = 20;
constexpr int kLogoIcon = 5; // the logo among the main window's images
constexpr int kLogoPixels = 64;

} // namespace

void printChart(QPrinter& printer, const ChartDesign& design, QSize size)
{
    const QPageLayout::Orientation before = printer.pageLayout().orientation();
    const auto restore = qScopeGuard([&] { printer.setPageOrientation(before); });
    printer.setPageOrientation(QPageLayout::Landscape);
    print::ImpresionTrabajo job(printer);
    print::ImpresionHoja sheet(job.painter());
    // The chart keeps its proportions and takes what the sheet has below the logo.
    const QSizeF room(sheet.ScaleWidth() - 2 * kChartX, sheet.ScaleHeight() - kChartY - kChartX);
    // A chart never shown is laid out as a screen would show it in all that room.
    if (size.isEmpty())
        size = (room / print::ImpresionHoja::kTwipsPorPixelPantalla).toSize();
    const QSizeF twips = QSizeF(size).scaled(room, Qt::KeepAspectRatio);
    const QRectF target(sheet.aPixelesX(kChartX), sheet.aPixelesY(kChartY), sheet.aPixelesX(twips.width()),
        sheet.aPixelesY(twips.height()));
    drawChart(design, job.painter(), target, size);
    sheet.PaintPicture(ui::iconoPorId(kLogoIcon).pixmap(kLogoPixels, kLogoPixels), kLogoX, kLogoY);
    job.terminar();
}

} // namespace forrax::chart
