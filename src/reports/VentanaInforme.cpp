#include "reports/VentanaInforme.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Formato.h"
#include "platform/chart/ChartPrint.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/grid/ReportGrid.h"
#include "util/Exportarxls.h"
#include "util/ImpresionGrilla.h"
#include "util/ImpresionVistaPrevia.h"

namespace forrax::reports {

QSize tamanoImpreso(const QSize& ventana)
{
    return ventana.shrunkBy({0, 0, 250, 150}).expandedTo({800, 500});
}

VentanaInforme::VentanaInforme(QWidget* parent, const QString& nombre, const QString& titulo, const QString& etiqueta,
                               const QString& archivo)
    : QDialog(parent)
    , archivo_(archivo)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    setModal(true);

    FrFiltro = new QGroupBox(this);
    LblFiltro = new QLabel(etiqueta, FrFiltro);
    CmbFiltro = new QComboBox(FrFiltro);
    CmbFiltro->setEditable(true);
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
    capaFiltro_ = new QVBoxLayout(FrFiltro);
    capaFiltro_->addWidget(LblFiltro);
    capaFiltro_->addWidget(CmbFiltro);
    capaFiltro_->addWidget(fechas);
    capaFiltro_->addWidget(CmdVer);
    capaFiltro_->addStretch(1);

    Tabb = new QTabWidget(this);
    Report = new ui::ReportGrid(Tabb);
    Report->applyStandardLook();
    Report->setFooterVisible(true);
    Report->setGroupByBoxVisible(true);
    Tabb->addTab(Report, QStringLiteral("Datos"));
    Chart = new chart::ChartView(Tabb);
    Tabb->addTab(Chart, QStringLiteral("Grafico"));

    CmdExportar = new QPushButton(QStringLiteral("EXPORTAR"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(FrFiltro);
    cuerpo->addWidget(Tabb, 1);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(cuerpo, 1);
    capa->addLayout(ui::filaBotones({CmdExportar}, {CmdImprimir, cmdsalir}));

    connect(CmdExportar, &QPushButton::clicked, this, &VentanaInforme::CmdExportar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &VentanaInforme::CmdImprimir_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::close);
}

QString VentanaInforme::encabezado() const
{
    return QStringLiteral("%1 - Desde: %2 Hasta: %3")
        .arg(windowTitle(), core::formatoFecha(DTdesde->date()), core::formatoFecha(DThasta->date()));
}

void VentanaInforme::CmdExportar_Click()
{
    util::exportarConDialogo(archivoExportado_, archivo_, Report->vista());
}

void VentanaInforme::CmdImprimir_Click()
{
    if (Tabb->currentWidget() == Chart) {
        util::mostrarVistaPrevia(this, QPageLayout::Landscape, [this](QPrinter& printer) { Imprimir(printer); });
        return;
    }
    util::ImpresionGrilla impresion;
    util::piesDelPrograma(impresion, encabezado());
    impresion.VistaPrevia(Report->vista(), this);
}

void VentanaInforme::Imprimir(QPrinter& printer)
{
    if (Tabb->currentWidget() == Chart) {
        chart::printChart(printer, Chart->design(), tamanoImpreso(size()));
        return;
    }
    util::ImpresionGrilla impresion;
    util::piesDelPrograma(impresion, encabezado());
    impresion.Imprimir(Report->vista(), printer);
}

}  // namespace forrax::reports
