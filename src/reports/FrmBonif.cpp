#include "reports/FrmBonif.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/ReportGrid.h"
#include "platform/ui/grid/TotalesGrilla.h"
#include "reports/GrillaBonificacion.h"
#include "reports/GrillaReporte.h"
#include "util/Exportarxls.h"

namespace forrax::reports {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmBonif"));
const QString kTitulo = QStringLiteral("Bonificacion Operarios");

QGroupBox* grupoImportes(const QString& titulo, QWidget* padre, QLineEdit*& bien, QLineEdit*& regular, QLineEdit*& mal)
{
    auto* g = new QGroupBox(titulo, padre);
    auto* f = new QFormLayout(g);
    bien = new QLineEdit(g);
    regular = new QLineEdit(g);
    mal = new QLineEdit(g);
    f->addRow(QStringLiteral("Bien:"), bien);
    f->addRow(QStringLiteral("Regular:"), regular);
    f->addRow(QStringLiteral("Mal:"), mal);
    return g;
}

}  // namespace

FrmBonif::FrmBonif(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmBonif"));
    setWindowTitle(kTitulo);
    setModal(true);

    FrFechas = new QGroupBox(this);
    DTdesde = ui::nuevaFecha(FrFechas);
    DThasta = ui::nuevaFecha(FrFechas);
    CmbOperario = new QComboBox(this);
    auto* fechas = new QFormLayout(FrFechas);
    fechas->addRow(QStringLiteral("Desde:"), DTdesde);
    fechas->addRow(QStringLiteral("Hasta:"), DThasta);
    fechas->addRow(QStringLiteral("Operario:"), CmbOperario);
    QGroupBox* cargas = grupoImportes(QStringLiteral("Importes x Cargas"), this, TxtBienC, TxtRegC, TxtMalC);
    QGroupBox* descargas = grupoImportes(QStringLiteral("Importes x Descargas"), this, TxtBienD, TxtRegD, TxtMalD);
    CmdVer = new QPushButton(QStringLiteral("Cargar"), this);
    ChExp = new QCheckBox(QStringLiteral("Expandir Resultados"), this);
    ChExp->setChecked(true);
    Tabs = new PestanasInforme(this);
    Report = Tabs->Report;
    Chart = Tabs->Chart;
    CmdExportar = new QPushButton(QStringLiteral("EXPORTAR"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);

    auto* acciones = new QVBoxLayout;
    acciones->addWidget(CmdVer);
    acciones->addWidget(ChExp);
    acciones->addStretch(1);
    auto* arriba = new QHBoxLayout;
    for (QGroupBox* g : {FrFechas, cargas, descargas})
        arriba->addWidget(g);
    arriba->addLayout(acciones);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(arriba);
    capa->addWidget(Tabs, 1);
    capa->addLayout(ui::filaBotones({CmdExportar}, {CmdImprimir, cmdsalir}));

    connect(CmdVer, &QPushButton::clicked, this, &FrmBonif::Cargar);
    connect(ChExp, &QCheckBox::clicked, this, &FrmBonif::expandir);
    connect(CmdExportar, &QPushButton::clicked, this, &FrmBonif::CmdExportar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmBonif::CmdImprimir_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::close);
}

void FrmBonif::Form_Load()
{
    DThasta->setDate(QDate::currentDate());
    DTdesde->setDate(QDate::currentDate().addMonths(-1));
    const ImportesBonificacion importes = leerImportes(core::globales().carpeta);
    const std::pair<QLineEdit*, double> cajas[] = {
        {TxtBienC, importes.cargas.bien},    {TxtRegC, importes.cargas.regular},    {TxtMalC, importes.cargas.mal},
        {TxtBienD, importes.descargas.bien}, {TxtRegD, importes.descargas.regular}, {TxtMalD, importes.descargas.mal}};
    for (const auto& [caja, valor] : cajas)
        caja->setText(core::formatoNumero(valor, 2));
    CmbOperario->clear();
    CmbOperario->addItem(QStringLiteral("Todos"), 0);
    try {
        for (const OperarioBonificacion& o : operariosBonificacion(core::conexion()))
            CmbOperario->addItem(o.nombre, o.id);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Form_Load"));
    }
}

std::optional<ImportesBonificacion> FrmBonif::importesTecleados()
{
    ImportesBonificacion importes;
    const std::pair<QLineEdit*, double*> cajas[] = {
        {TxtBienC, &importes.cargas.bien},    {TxtRegC, &importes.cargas.regular},    {TxtMalC, &importes.cargas.mal},
        {TxtBienD, &importes.descargas.bien}, {TxtRegD, &importes.descargas.regular}, {TxtMalD, &importes.descargas.mal}};
    for (const auto& [caja, destino] : cajas) {
        const QString texto = caja->text().trimmed();
        const std::optional<double> n = texto.isEmpty() ? std::optional<double>(0) : core::leerNumeroTecleado(texto);
        if (!n) {
            dialogs().message(QStringLiteral("El importe ingresado no es un numero: ") + texto, {}, MsgIcon::Warning,
                              MsgButtons::Ok);
            caja->setFocus();
            return std::nullopt;
        }
        *destino = *n;
    }
    return importes;
}

void FrmBonif::Cargar()
{
    const std::optional<ImportesBonificacion> importes = importesTecleados();
    if (!importes)
        return;
    QVector<ResultadoOperario> resultado;
    try {
        const ui::WaitCursor espera;
        guardarImportes(core::globales().carpeta, *importes);
        resultado = leerBonificacion(
            core::conexion(),
            {.desde = DTdesde->date(), .hasta = DThasta->date(), .operario = CmbOperario->currentData().toLongLong()},
            limitesDeEmpresa(core::globales().empresa));
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar"));
        return;
    }
    using namespace col_bonificacion;
    const QStringList titulos = titulosBonificacion();
    QVector<ColumnaReporte> columnas(titulos.size(), ColumnaReporte{80, true});
    columnas[Operario] = columnas[Tipo] = columnas[Descripcion] = {80, false};
    QVector<ui::Marca> marcas(titulos.size(), ui::Marca::Ninguna);
    marcas[Precio] = ui::Marca::Suma;
    llenarAgrupado(*Report, titulos, columnas, filasBonificacion(resultado, *importes), marcas, Operario);
    dibujar(resultado, *importes);
    expandir();
}

// One pair of bars per operator: what his loads and what his unloads earn.
void FrmBonif::dibujar(const QVector<ResultadoOperario>& resultado, const ImportesBonificacion& importes)
{
    chart::ChartDesign design;
    design.kind = chart::ChartKind::Bar;
    design.title = kTitulo;
    design.y.decimals = 2;
    design.locale = core::localePrograma();
    design.series = {{.name = QStringLiteral("Cargas")}, {.name = QStringLiteral("Descargas")}};
    for (int i = 0; i < resultado.size(); ++i) {
        const ResultadoOperario& r = resultado[i];
        design.labels << r.operario.nombre;
        design.series[0].points.append({double(i), bonificacion(r.cargas, importes.cargas)});
        design.series[1].points.append({double(i), bonificacion(r.descargas, importes.descargas)});
    }
    Chart->draw(design);
}

// Ticked, every operator's rows show; clear, only his heading.
void FrmBonif::expandir()
{
    QVector<ui::Fila*> grupos;
    for (int i = 0; i < Report->rowCount(); ++i)
        if (Report->row(i)->isGroupRow())
            grupos.append(Report->row(i));
    for (ui::Fila* g : grupos)
        g->setExpanded(ChExp->isChecked());
}

void FrmBonif::CmdExportar_Click()
{
    util::exportarConDialogo(ultimoExportado_, QStringLiteral("Bonificacion.xls"), Report->vista(ui::DetalleVista::Valores));
}

void FrmBonif::CmdImprimir_Click()
{
    Tabs->vistaPrevia(this, kTitulo);
}

void FrmBonif::Imprimir(QPrinter& printer)
{
    Tabs->imprimir(printer, kTitulo);
}

}  // namespace forrax::reports
