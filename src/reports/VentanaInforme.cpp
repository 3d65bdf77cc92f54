#include "reports/VentanaInforme.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "core/Formato.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/TamanoVentana.h"
#include "platform/ui/grid/ReportGrid.h"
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

    Tabb = new PestanasInforme(this);
    Report = Tabb->Report;
    Chart = Tabb->Chart;
    Report->setFooterVisible(true);
    Report->setGroupByBoxVisible(true);

    CmdExportar = new QPushButton(QStringLiteral("EXPORTAR"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    // The filter folds away to the left, leaving the grid the whole width.
    auto* cuerpo = new QSplitter(Qt::Horizontal, this);
    cuerpo->addWidget(FrFiltro);
    cuerpo->addWidget(Tabb);
    cuerpo->setStretchFactor(1, 1);
    cuerpo->setCollapsible(1, false);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(cuerpo, 1);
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
    Tabb->vistaPrevia(this, encabezado());
}

void VentanaInforme::Imprimir(QPrinter& printer)
{
    Tabb->imprimir(printer, encabezado());
}

}  // namespace forrax::reports
