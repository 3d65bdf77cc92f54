#include "reports/FrmViaFalt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Formato.h"
#include "core/Globales.h"
#include "exchange/Lecturas.h"
#include "platform/base/AppError.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/PanelPlegable.h"
#include "platform/ui/TamanoVentana.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "reports/ConsultaLibre.h"
#include "reports/DescargaDelDia.h"
#include "reports/FrmReportD.h"
#include "reports/GrillaFaltantes.h"
#include "reports/ListasFaltantes.h"
#include "util/Exportarxls.h"

namespace forrax::reports {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmViaFalt"));

}  // namespace

FrmViaFalt::FrmViaFalt(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmViaFalt"));
    setWindowTitle(QStringLiteral("Viajes Faltantes"));
    setModal(true);

    FrFiltro = new QGroupBox(QStringLiteral("Filtros"), this);
    CmbEscenario = new QComboBox(FrFiltro);
    CmbTurno = new QComboBox(FrFiltro);
    CmbTurno->setEditable(true);
    CmbDieta = new QComboBox(FrFiltro);
    CmbDieta->setEditable(true);
    DTdesde = ui::nuevaFecha(FrFiltro);
    DThasta = ui::nuevaFecha(FrFiltro);
    ChExp = new QCheckBox(QStringLiteral("Expandir Resultados"), FrFiltro);
    CmdVer = new QPushButton(QStringLiteral("Cargar"), FrFiltro);
    auto* filtros = new QFormLayout(FrFiltro);
    filtros->addRow(QStringLiteral("Desde:"), DTdesde);
    filtros->addRow(QStringLiteral("Hasta:"), DThasta);
    filtros->addRow(QStringLiteral("Escenario:"), CmbEscenario);
    filtros->addRow(QStringLiteral("Turno:"), CmbTurno);
    filtros->addRow(QStringLiteral("Receta:"), CmbDieta);
    filtros->addRow(ChExp);
    filtros->addRow(CmdVer);

    Tabb = new PestanasInforme(this);
    Report = Tabb->Report;
    Chart = Tabb->Chart;

    CmdExportar = new QPushButton(QStringLiteral("EXPORTAR"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdcer = ui::botonPlegar(FrFiltro, this);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(FrFiltro);
    arriba->addWidget(cmdcer, 0, Qt::AlignTop);
    arriba->addWidget(Tabb, 1);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(arriba, 1);
    capa->addLayout(ui::filaBotones({CmdExportar}, {CmdImprimir, cmdsalir}));

    connect(CmdVer, &QPushButton::clicked, this, &FrmViaFalt::Cargar);
    const auto alCambiar = [this] {
        if (!llenando_)
            Cargar();
    };
    connect(CmbEscenario, &QComboBox::activated, this, alCambiar);
    connect(CmbTurno, &QComboBox::currentTextChanged, this, alCambiar);
    connect(CmbDieta, &QComboBox::currentTextChanged, this, alCambiar);
    connect(ChExp, &QCheckBox::clicked, this, &FrmViaFalt::ChExp_Click);
    connect(CmdExportar, &QPushButton::clicked, this, &FrmViaFalt::CmdExportar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmViaFalt::CmdImprimir_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(Report, &ui::ReportGrid::rowDoubleClicked, this, [this](ui::Fila* fila) { Report_RowDblClick(fila); });
    connect(Chart, &chart::ChartView::pointClicked, this, [this](chart::PointRef p) { Chart_ClickHotSpot(p.point); });
}

void FrmViaFalt::Form_Load()
{
    QDate ultimo;
    try {
        ultimo = exchange::ultimoDiaLeido(core::conexion());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Form_Load"), QStringLiteral("Error en Form_Load "));
    }
    if (!ultimo.isValid())
        ultimo = QDate::currentDate();
    DTdesde->setDate(ultimo.addDays(-7));
    DThasta->setDate(ultimo);
    llenando_ = true;
    Cargar_Escenarios();
    Cargar_Turnos();
    Cargar_ReceFil();
    llenando_ = false;
    dias_.clear();
    Report->clearRecords();
    Report->clearColumns();
    Report->populate();
}

void FrmViaFalt::Cargar_Escenarios()
{
    CmbEscenario->clear();
    try {
        const QVector<audit::OpcionFiltro> lista = escenariosFaltantes(core::conexion());
        if (lista.isEmpty()) {
            CmbEscenario->addItem(QStringLiteral("No Existen Escenarios"), 0);
            return;
        }
        CmbEscenario->addItem(QStringLiteral("Todos"), 0);
        for (const audit::OpcionFiltro& o : lista)
            CmbEscenario->addItem(o.texto, o.dato);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Escenarios"), QStringLiteral("Error en Cargar_Escenarios "));
    }
}

void FrmViaFalt::Cargar_Turnos()
{
    CmbTurno->clear();
    try {
        for (const audit::OpcionFiltro& o : turnosFaltantes(core::conexion()))
            CmbTurno->addItem(o.texto, o.dato);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Turnos"), QStringLiteral("Error en Cargar_Turnos "));
    }
    CmbTurno->setCurrentIndex(-1);
    CmbTurno->setEditText(QString());
}

void FrmViaFalt::Cargar_ReceFil()
{
    CmbDieta->clear();
    CmbDieta->addItem(QString());
    try {
        CmbDieta->addItems(recetasPlaneadas(core::conexion()));
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_ReceFil"), QStringLiteral("Error en Cargar_ReceFil "));
    }
    CmbDieta->setCurrentIndex(0);
}

FiltroFaltantes FrmViaFalt::filtro() const
{
    return {.desde = DTdesde->date(),
            .hasta = DThasta->date(),
            .escenario = CmbEscenario->currentData().toLongLong(),
            .receta = CmbDieta->currentText(),
            .turno = CmbTurno->currentText()};
}

void FrmViaFalt::Cargar()
{
    try {
        const ui::WaitCursor cursor;
        dias_ = viajesFaltantes(core::conexion(), filtro());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar"), QStringLiteral("Error en Cargar "));
        return;
    }
    llenarFaltantes(*Report, dias_, ChExp->isChecked());
    Chart->draw(graficoFaltantes(dias_, CmbEscenario->currentText()));
}

void FrmViaFalt::ChExp_Click()
{
    for (int i = 0; i < Report->records().count(); ++i)
        Report->records().at(i)->setExpanded(ChExp->isChecked());
    Report->populate();
}

void FrmViaFalt::Chart_ClickHotSpot(int punto)
{
    if (punto < 0 || punto >= dias_.size())
        return;
    const QDate dia = dias_[punto].dia;
    SQL_Reporte() = sqlDescargaDelDia(core::conexion(), dia, filtro().escenario);
    FrmReportD w(this);
    w.setWindowTitle(core::formatoFecha(dia) + QStringLiteral(": Descarga Real Vs Descarga Sugerida"));
    w.setWindowIcon(windowIcon());
    w.Form_Load();
    // Opened here rather than by its command, it is sized here as the ribbon's windows are:
    // wide enough for every name and number of its rows, inside the screen's work area.
    w.resize(ui::tamanoInicial(w, w.sizeHint(), screen()->availableGeometry().size()));
    ui::mantenerEnArea(w);
    w.exec();
}

void FrmViaFalt::Report_RowDblClick(ui::Fila* fila)
{
    ui::Registro* viaje = fila ? fila->record() : nullptr;
    // Only a trip's row, a child of a day, and only once.
    if (!viaje || !viaje->parent() || viaje->parent()->parent() || (viaje->childrenIfAny() && viaje->childrenIfAny()->count() > 0))
        return;
    try {
        const ui::WaitCursor cursor;
        agregarDetalle(*viaje, detalleDelViaje(core::conexion(), viaje->item(col_faltantes::Fecha)->value().toLongLong(),
                                               viaje->item(col_faltantes::Viaje)->value().toLongLong()));
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Report_RowDblClick"), QStringLiteral("Error en Report_RowDblClick "));
        return;
    }
    viaje->setExpanded(true);
    Report->populate();
}

void FrmViaFalt::CmdExportar_Click()
{
    util::exportarConDialogo(ultimoExportado_, QStringLiteral("Viajes Faltantes.xls"), Report->vista());
}

void FrmViaFalt::CmdImprimir_Click()
{
    Tabb->vistaPrevia(this, QStringLiteral("Prescripciones"));
}

}  // namespace forrax::reports
