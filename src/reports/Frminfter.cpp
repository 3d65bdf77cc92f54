#include "reports/Frminfter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/chart/ChartPrint.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"
#include "reports/VistaPrescriptoReal.h"
#include "util/Exportarxls.h"
#include "util/ImpresionGrilla.h"
#include "util/ImpresionVistaPrevia.h"

namespace forrax::reports {

namespace {

constexpr int kTabGrafico = 1;

QDateEdit* nuevaFecha(QWidget* parent)
{
    auto* f = new QDateEdit(parent);
    f->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->setCalendarPopup(true);
    return f;
}

}  // namespace

QSize tamanoImpreso(const QSize& ventana)
{
    return ventana.shrunkBy({0, 0, 250, 150}).expandedTo({800, 500});
}

Frminfter::Frminfter(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Frminfter"));
    setWindowTitle(QStringLiteral("Recetas Ofrecidas Totalizadas Prescriptas VS Real"));
    setModal(true);

    FrFiltro = new QGroupBox(this);
    LblFiltro = new QLabel(QStringLiteral("Receta:"), FrFiltro);
    CmbFiltro = new QComboBox(FrFiltro);
    CmbFiltro->setEditable(true);
    CmbFiltro->setInsertPolicy(QComboBox::NoInsert);
    ChFec = new QCheckBox(QStringLiteral("Agrupar por fecha"), FrFiltro);
    CmdVer = new QPushButton(QStringLiteral("Cargar"), FrFiltro);
    auto* fechas = new QGroupBox(FrFiltro);
    DTdesde = nuevaFecha(fechas);
    DThasta = nuevaFecha(fechas);
    auto* capaFechas = new QVBoxLayout(fechas);
    capaFechas->addWidget(new QLabel(QStringLiteral("Desde:"), fechas));
    capaFechas->addWidget(DTdesde);
    capaFechas->addWidget(new QLabel(QStringLiteral("Hasta:"), fechas));
    capaFechas->addWidget(DThasta);
    auto* capaFiltro = new QVBoxLayout(FrFiltro);
    capaFiltro->addWidget(LblFiltro);
    capaFiltro->addWidget(CmbFiltro);
    capaFiltro->addWidget(fechas);
    capaFiltro->addWidget(ChFec);
    capaFiltro->addWidget(CmdVer);
    capaFiltro->addStretch(1);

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

    connect(CmdVer, &QPushButton::clicked, this, &Frminfter::Cargar);
    connect(CmbFiltro, &QComboBox::textActivated, this, &Frminfter::Cargar);
    connect(ChFec, &QCheckBox::clicked, this, &Frminfter::ChFec_Click);
    connect(CmdExportar, &QPushButton::clicked, this, &Frminfter::CmdExportar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &Frminfter::CmdImprimir_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::close);
    Tabb->setTabEnabled(kTabGrafico, false);
}

void Frminfter::Form_Load()
{
    Cargar_Recetas();
    const QDate hoy = QDate::currentDate();
    DTdesde->setDate(QDate(hoy.year(), hoy.month(), 1));
    DThasta->setDate(hoy);
    Tabb->setTabEnabled(kTabGrafico, false);
}

void Frminfter::Cargar_Recetas()
{
    try {
        const QString texto = CmbFiltro->currentText();
        CmbFiltro->clear();
        CmbFiltro->addItems(recetasPrescriptas(core::conexion()));
        CmbFiltro->setEditText(texto);
    } catch (const AppError& e) {
        ui::WindowErrors::showEnProcedimiento(e, QStringLiteral("Cargar_Recetas"));
    }
}

void Frminfter::Cargar()
{
    const FiltroPrescriptoReal filtro{DTdesde->date(), DThasta->date(), CmbFiltro->currentText(), ChFec->isChecked()};
    try {
        ui::WaitCursor espera;
        const QVector<FilaPrescriptoReal> filas = prescriptoVsReal(core::conexion(), filtro);
        llenarPrescriptoReal(*Report, filas, filtro.porFecha);
        // Day by day the rows group by day, each day with its total; over the range by recipe.
        Report->addGroupColumn(Report->findColumn(filtro.porFecha ? QStringLiteral("Fecha") : QStringLiteral("Receta")));
        Report->populate();
        Report->updateGroupTotals();
        Chart->draw(filtro.porFecha ? graficoPrescriptoReal(filtro.desde, filtro.hasta, filas) : chart::ChartSpec{});
    } catch (const AppError& e) {
        ui::WindowErrors::showEnProcedimiento(e, QStringLiteral("Cargar"));
    }
}

void Frminfter::cargarDia(const QDate& dia)
{
    DTdesde->setDate(dia);
    DThasta->setDate(dia);
    ChFec->setChecked(true);
    ChFec_Click();
    Cargar();
}

void Frminfter::ChFec_Click()
{
    Tabb->setTabEnabled(kTabGrafico, ChFec->isChecked());
    if (!ChFec->isChecked())
        Tabb->setCurrentIndex(0);
}

QString Frminfter::encabezado() const
{
    return QStringLiteral("%1 - Desde: %2 Hasta: %3")
        .arg(windowTitle(), core::formatoFecha(DTdesde->date()), core::formatoFecha(DThasta->date()));
}

void Frminfter::CmdExportar_Click()
{
    util::exportarConDialogo(archivoExportado_, QStringLiteral("Prescripto vs Real.xls"), Report->vista());
}

void Frminfter::CmdImprimir_Click()
{
    if (Tabb->currentWidget() == Chart) {
        util::mostrarVistaPrevia(this, QPageLayout::Landscape, [this](QPrinter& printer) { Imprimir(printer); });
        return;
    }
    util::ImpresionGrilla impresion;
    util::piesDelPrograma(impresion, encabezado());
    impresion.VistaPrevia(Report->vista(), this);
}

void Frminfter::Imprimir(QPrinter& printer)
{
    if (Tabb->currentWidget() == Chart) {
        chart::printChart(printer, Chart->spec(), tamanoImpreso(size()));
        return;
    }
    util::ImpresionGrilla impresion;
    util::piesDelPrograma(impresion, encabezado());
    impresion.Imprimir(Report->vista(), printer);
}

}  // namespace forrax::reports
