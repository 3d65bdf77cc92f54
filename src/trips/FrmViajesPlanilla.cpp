// The trip sheets of the planner: the day's trips with their feeds and herds, and the
// totals per herd and head, each in its print preview.
#include <QDate>
#include <QPrinter>

#include "ProgramVersion.h"
#include "core/Empresa.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/ReportGrid.h"
#include "trips/FrmViajes.h"
#include "trips/GrillaViajes.h"
#include "trips/PlanillaViajes.h"
#include "util/ImpresionGrilla.h"

namespace forrax::trips {

namespace {

constexpr quint32 kGris = 0xC0C0C0;

// Appends the column at the right end by taking the current column count as its index, so the
// order of the calls is the order in which a row must add its cells.
void columna(ui::ReportGrid& g, const QString& caption, int ancho, bool derecha)
{
    ui::Columna* c = g.addColumn(g.columnCount(), caption, ancho);
    c->setAlignment(derecha ? Qt::AlignRight : Qt::AlignLeft);
}

// A feed without a figure gives an empty cell instead of a zero. The cell is still added, since
// later feeds would otherwise shift one column to the left.
QVariant kilos(const std::optional<double>& kg)
{
    return kg ? QVariant(textoKg(*kg)) : QVariant(QString());
}

QString porCabeza(double kg)
{
    return core::Format(kg, QStringLiteral("0.00"));
}

}  // namespace

void FrmViajes::Imprimir_Planilla()
{
    const PlanillaViajes p = planillaViajes(guardados_);
    // The feed columns depend on the saved trips, so the old columns go first; columna would
    // otherwise append the new set after them.
    ReportVia->clearColumns();
    ReportVia->clearRecords();
    columna(*ReportVia, QStringLiteral("Hora / Cab."), 50, false);
    columna(*ReportVia, QStringLiteral("Receta / Rodeo"), 100, false);
    columna(*ReportVia, QStringLiteral("Escenario"), 50, false);
    columna(*ReportVia, QStringLiteral("Carga / Descarga"), 50, true);
    ReportVia->setTreeColumn(ReportVia->column(0));
    // The feed columns start after the four fixed ones: feed i sits at item 4 + i, so the third
    // feed (i = 2) has its total in the footer of column 6.
    const int fijas = ReportVia->columnCount();
    for (int i = 0; i < p.alimentos.size(); ++i) {
        columna(*ReportVia, p.alimentos[i], 50, true);
        ReportVia->column(fijas + i)->setFooterText(textoKg(p.totales[i]));
        ReportVia->column(fijas + i)->setFooterAlignment(Qt::AlignRight);
    }
    for (const ViajePlanilla& v : p.viajes) {
        ui::Registro* r = ReportVia->records().add();
        // Four cells for the fixed columns, then one per feed; the herd rows below keep the same
        // layout, with head count and name in the first two.
        r->addItems({v.hora, v.receta, v.escenario, textoKg(v.kg)});
        for (const std::optional<double>& kg : v.porAlimento)
            r->addItem(kilos(kg));
        for (const RodeoPlanilla& rodeo : v.rodeos) {
            ui::Registro* h = r->children().add();
            // a herd is fed under its trip's scenario
            h->addItems({rodeo.cabezas, rodeo.nombre, QString(), textoKg(rodeo.kg)});
            for (const std::optional<double>& kg : rodeo.porAlimento)
                h->addItem(kilos(kg))->setForeColor(kGris);
        }
        r->setExpanded(true);
    }
    ReportVia->populate();
}

void FrmViajes::Imprimir_Planilla_Rodeos()
{
    const PlanillaViajes p = planillaViajes(guardados_);
    ReportRod->clearColumns();
    ReportRod->clearRecords();
    columna(*ReportRod, QStringLiteral("Rodeos"), 100, false);
    columna(*ReportRod, QStringLiteral("Cabezas"), 40, false);
    for (const QString& alimento : p.alimentos)
        columna(*ReportRod, alimento, 50, true);
    columna(*ReportRod, QStringLiteral("Totales"), 50, true);
    for (const TotalRodeo& t : totalesPorRodeo(p)) {
        ui::Registro* r = ReportRod->records().add();
        r->addItems({t.nombre, t.cabezas});
        // One figure per feed, expected in the order of p.alimentos, since cells meet their
        // columns by position alone.
        for (double kg : t.porCabeza)
            r->addItem(porCabeza(kg));
        r->addItem(porCabeza(t.total));
    }
    ReportRod->populate();
}

void FrmViajes::imprimir(const ui::ReportGrid& planilla, QPrinter* printer)
{
    util::ImpresionGrilla impresion;
    // The grid is told apart by its address: ReportVia prints landscape under its own heading,
    // another grid gets the totals heading and the default orientation.
    const bool viajes = &planilla == ReportVia;
    impresion.Encabezado = viajes ? QStringLiteral("viajes") : QStringLiteral("Totales por Rodeo / Cabezas");
    if (viajes)
        impresion.Orientacion = QPageLayout::Landscape;
    impresion.PieIzquierda = core::lineaEmpresa(core::globales().empresa);
    impresion.PieDerecha = QString::fromLatin1(kProgramTitle) + QStringLiteral(" - ") + core::formatoFecha(QDate::currentDate());
    if (printer)
        impresion.Imprimir(planilla.vista(), *printer);
    else
        impresion.VistaPrevia(planilla.vista(), this);
}

void FrmViajes::CmdImprimir_Click()
{
    for (int i = 0; i < Report->records().count(); ++i)
        Report->records().at(i)->setExpanded(false);
    Report->populate();
    {
        // The block ends the cursor's life once both sheets are filled, before the previews open.
        const ui::WaitCursor cursor;
        Imprimir_Planilla();
        Imprimir_Planilla_Rodeos();
    }
    imprimir(*ReportVia, nullptr);
    imprimir(*ReportRod, nullptr);
}

}  // namespace forrax::trips
