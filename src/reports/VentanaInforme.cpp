/*
 * Builds the common frame of the report windows and the actions that do not depend on a particular
 * report: opening range, empty-range check, group folding, export and printing. The constructor
 * makes the filter, the tabs and the buttons, then lays them out and connects them. The date boxes
 * are the shared state: the trip check and the printed heading both read them at the moment of
 * use.
 */
#include "reports/VentanaInforme.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/base/Dialogs.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/PanelPlegable.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/TamanoVentana.h"
#include "platform/ui/grid/ReportGrid.h"
#include "reports/SemanaInicio.h"
#include "util/Exportarxls.h"

namespace forrax::reports {

VentanaInforme::VentanaInforme(QWidget* parent, const QString& nombre, const QString& titulo, const QString& etiqueta,
                               const QString& archivo)
    : QDialog(parent)
    , archivo_(archivo)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    setModal(true);
    ui::abrirEnTodaElArea(*this);

    FrFiltro = new QGroupBox(this);
    LblFiltro = new QLabel(etiqueta, FrFiltro);
    CmbFiltro = new QComboBox(FrFiltro);
    CmbFiltro->setEditable(true);
    // Text typed into the editable box is not added to the list as a new entry.
    CmbFiltro->setInsertPolicy(QComboBox::NoInsert);
    CmdVer = new QPushButton(QStringLiteral("Cargar"), FrFiltro);
    auto* fechas = new QGroupBox(FrFiltro);
    DTdesde = ui::nuevaFecha(fechas);
    DThasta = ui::nuevaFecha(fechas);
    auto* capaFechas = new QVBoxLayout(fechas);
    capaFechas->addWidget(new QLabel(QStringLiteral("Desde:"), fechas));
    capaFechas->addWidget(DTdesde);
    capaFechas->addWidget(new QLabel(QStringLiteral("Hasta:"), fechas));
    capaFechas->addWidget(DThasta);
    // Kept as a member so that capaFiltro() can hand it to derived windows; the closing stretch
    // takes the spare height and holds the controls at the top.
    capaFiltro_ = new QVBoxLayout(FrFiltro);
    capaFiltro_->addWidget(LblFiltro);
    capaFiltro_->addWidget(CmbFiltro);
    capaFiltro_->addWidget(fechas);
    capaFiltro_->addWidget(CmdVer);
    capaFiltro_->addStretch(1);

    Tabb = new PestanasInforme(this);
    // Report and Chart are shortcuts to the widgets inside Tabb, so Tabb has to be created before
    // anything uses them.
    Report = Tabb->Report;
    Chart = Tabb->Chart;
    Report->setFooterVisible(true);
    Report->setGroupByBoxVisible(true);

    CmdExportar = new QPushButton(QStringLiteral("EXPORTAR"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdcer = ui::botonPlegar(FrFiltro, this);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(FrFiltro);
    cuerpo->addWidget(cmdcer, 0, Qt::AlignTop);
    // The stretch factor gives the tabs the spare width, including what the filter frees when
    // folded.
    cuerpo->addWidget(Tabb, 1);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(cuerpo, 1);
    capa->addLayout(ui::filaBotones({CmdExportar}, {CmdImprimir, cmdsalir}));

    // CmdVer gets no connection here, since what it loads differs from report to report.
    connect(CmdExportar, &QPushButton::clicked, this, &VentanaInforme::CmdExportar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &VentanaInforme::CmdImprimir_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::close);
}

QString VentanaInforme::encabezado() const
{
    // Virtual, so a derived window can change the heading, and both the preview and the printout
    // follow it.
    return windowTitle() + QStringLiteral(" - ") + rangoImpreso();
}

QString VentanaInforme::rangoImpreso() const
{
    return QStringLiteral("Desde: %1 Hasta: %2").arg(core::formatoFecha(DTdesde->date()), core::formatoFecha(DThasta->date()));
}

void VentanaInforme::ponerRangoInicial()
{
    // Setting the dates loads nothing; it only prepares the range for the next query.
    const SemanaInicio rango = semanaDeLosViajes(core::conexion());
    DTdesde->setDate(rango.desde);
    DThasta->setDate(rango.hasta);
}

bool VentanaInforme::rangoConViajes()
{
    if (hayViajes(core::conexion(), DTdesde->date(), DThasta->date()))
        return true;
    // The previous report's grouping, rows and columns are all dropped before populate() shows the
    // empty grid, so old figures do not stay under a range they do not belong to. The message
    // comes last, when the window is already empty. A caller should stop loading on false.
    Report->clearGroupOrder();
    Report->clearRecords();
    Report->clearColumns();
    Report->populate();
    Chart->draw({});
    dialogs().info(kSinViajes, windowTitle());
    return false;
}

void VentanaInforme::expandirGrupos(bool abiertos)
{
    // The rows are gathered first: opening or closing one lays the rows out again.
    QVector<ui::Fila*> grupos;
    for (int i = 0; i < Report->rowCount(); ++i)
        if (Report->row(i)->isGroupRow())
            grupos.append(Report->row(i));
    // Works on the gathered pointers rather than on row indexes, which shift as groups open and
    // close.
    for (ui::Fila* g : grupos)
        g->setExpanded(abiertos);
}

void VentanaInforme::CmdExportar_Click()
{
    // Exports the grid's view even when the chart tab is in front, unlike printing, which follows
    // the tab.
    util::exportarConDialogo(archivoExportado_, archivo_, Report->vista());
}

void VentanaInforme::CmdImprimir_Click()
{
    Tabb->vistaPrevia(this, encabezado());
}

void VentanaInforme::Imprimir(QPrinter& printer)
{
    Tabb->imprimir(printer, encabezado());
}

}  // namespace forrax::reports
