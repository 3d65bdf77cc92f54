/*
 * Works out the bonus of each operator from his classed loads and unloads and the six amounts
 * typed in the window, and shows it as a grouped grid and a bar chart. Form_Load fills the boxes
 * from the settings file and the operator list from the database. Cargar checks and saves the
 * amounts, reads the results and hands the same data to the grid and to dibujar. The amounts used
 * are kept in cargados_, from which encabezado writes the report's heading.
 */
#include "reports/FrmBonif.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Formato.h"
#include "core/FormatoTipos.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"
#include "platform/ui/grid/TotalesGrilla.h"
#include "reports/GrillaBonificacion.h"
#include "reports/GrillaReporte.h"

namespace forrax::reports {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmBonif"));
const QString kTitulo = QStringLiteral("Bonificacion Operarios");

// Creates the three boxes and hands them back through the reference parameters, so the caller's
// member pointers are set on return. The group box is their parent and deletes them.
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

FrmBonif::FrmBonif(QWidget* parent)
    : VentanaInforme(parent, QStringLiteral("FrmBonif"), kTitulo, QStringLiteral("Operario:"),
                     QStringLiteral("Bonificacion.xls"))
{
    // A second name for the combo the base window made, not another widget.
    CmbOperario = CmbFiltro;
    // With free text there could be no matching item, and Cargar takes the operator's id from the
    // data of the current one.
    CmbOperario->setEditable(false);
    QGroupBox* cargas = grupoImportes(QStringLiteral("Importes x Cargas"), FrFiltro, TxtBienC, TxtRegC, TxtMalC);
    QGroupBox* descargas = grupoImportes(QStringLiteral("Importes x Descargas"), FrFiltro, TxtBienD, TxtRegD, TxtMalD);
    ChExp = new QCheckBox(QStringLiteral("Expandir Resultados"), FrFiltro);
    ChExp->setChecked(true);
    // Each insertion goes just before the button and pushes it down, so the widgets end up in the
    // order of this list with the button after them.
    for (QWidget* w : std::initializer_list<QWidget*>{cargas, descargas, ChExp})
        capaFiltro()->insertWidget(capaFiltro()->indexOf(CmdVer), w);

    connect(CmdVer, &QPushButton::clicked, this, &FrmBonif::Cargar);
    connect(ChExp, &QCheckBox::clicked, this, &FrmBonif::expandir);
}

void FrmBonif::Form_Load()
{
    const ImportesBonificacion importes = leerImportes(core::globales().carpeta);
    const std::pair<QLineEdit*, double> cajas[] = {
        {TxtBienC, importes.cargas.bien},    {TxtRegC, importes.cargas.regular},    {TxtMalC, importes.cargas.mal},
        {TxtBienD, importes.descargas.bien}, {TxtRegD, importes.descargas.regular}, {TxtMalD, importes.descargas.mal}};
    for (const auto& [caja, valor] : cajas)
        caja->setText(core::formatoNumero(valor, 2));
    CmbOperario->clear();
    // The 0 stored with this entry is what the filter reads as every operator.
    CmbOperario->addItem(QStringLiteral("Todos"), 0);
    try {
        ponerRangoInicial();
        const QVector<OperarioBonificacion> operarios = operariosBonificacion(core::conexion());
        const QStringList rotulos = rotulosOperarios(operarios);
        // The labels are matched to the operators by position; the id travels as the item's data.
        for (int i = 0; i < operarios.size(); ++i)
            CmbOperario->addItem(rotulos[i], operarios[i].id);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Form_Load"));
    }
}

// Reads the six boxes in order and stops at the first that holds no number: it warns, puts the
// focus there and returns nothing, so no partial set of amounts gets out.
std::optional<ImportesBonificacion> FrmBonif::importesTecleados()
{
    ImportesBonificacion importes;
    const std::pair<QLineEdit*, double*> cajas[] = {
        {TxtBienC, &importes.cargas.bien},    {TxtRegC, &importes.cargas.regular},    {TxtMalC, &importes.cargas.mal},
        {TxtBienD, &importes.descargas.bien}, {TxtRegD, &importes.descargas.regular}, {TxtMalD, &importes.descargas.mal}};
    for (const auto& [caja, destino] : cajas) {
        const QString texto = caja->text().trimmed();
        // An empty box counts as 0 and is not an error.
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

// Any early return here leaves the grid, the chart and cargados_ as the last successful load left
// them, so the three keep matching each other.
void FrmBonif::Cargar()
{
    const std::optional<ImportesBonificacion> importes = importesTecleados();
    if (!importes)
        return;
    QVector<ResultadoOperario> resultado;
    try {
        // Saved before the range is checked, so the typed amounts are kept even when the load
        // stops there.
        guardarImportes(core::globales().carpeta, *importes);
        if (!rangoConViajes())
            return;
        const ui::WaitCursor espera;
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
    // The columns all start with the same format, and the three named below are then changed; they
    // are indexed by the constants of col_bonificacion, so those must follow the order of titulos.
    QVector<ColumnaReporte> columnas(titulos.size(), ColumnaReporte{80, true});
    columnas[Operario] = columnas[Tipo] = columnas[Descripcion] = {80, false};
    QVector<ui::Marca> marcas(titulos.size(), ui::Marca::Ninguna);
    // Only the price column is summed, within each operator's group and over all of them.
    marcas[Precio] = ui::Marca::Suma;
    // What an operator and all of them earn, in pesos as their rows.
    llenarAgrupado(*Report, titulos, columnas, filasBonificacion(resultado, *importes), marcas, Operario,
                   [](double pesos) { return core::formatoPesos(pesos); });
    // Kept apart from the boxes, because these can be edited after the load and the heading must
    // state the amounts the grid was worked out with.
    cargados_ = *importes;
    dibujar(resultado, *importes);
    // The new rows have to be brought into line with the tick box, which may have been cleared
    // before this load.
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
    // The order matters: dibujar adds the loads to series 0 and the unloads to series 1.
    design.series = {{.name = QStringLiteral("Cargas")}, {.name = QStringLiteral("Descargas")}};
    design.labels = rotulosOperarios(resultado);
    for (int i = 0; i < resultado.size(); ++i) {
        const ResultadoOperario& r = resultado[i];
        // The horizontal position is the operator's index, the same as that of his label, and both
        // series use it so that his two bars stand together. An operator without work gets a point
        // too, which keeps the positions in step.
        design.series[0].points.append({double(i), bonificacion(r.cargas, importes.cargas)});
        design.series[1].points.append({double(i), bonificacion(r.descargas, importes.descargas)});
    }
    Chart->draw(design);
}

// Ticked, every operator's rows show; clear, only his heading.
void FrmBonif::expandir()
{
    expandirGrupos(ChExp->isChecked());
}

// Adds two lines to the base window's heading, one for loads and one for unloads, with the amounts
// of the last load.
QString FrmBonif::encabezado() const
{
    const auto importes = [](const QString& tipo, const Importes& i) {
        return QStringLiteral("%1: Bien %2, Regular %3, Mal %4")
            .arg(tipo, core::formatoPesos(i.bien), core::formatoPesos(i.regular), core::formatoPesos(i.mal));
    };
    // A line each, so that the page's width holds them.
    return QStringList{VentanaInforme::encabezado(), importes(QStringLiteral("Cargas"), cargados_.cargas),
                       importes(QStringLiteral("Descargas"), cargados_.descargas)}
        .join(QLatin1Char('\n'));
}

}  // namespace forrax::reports
