/*
 * Reads what the chosen herds were fed between two dates and shows it in a grid grouped by herd,
 * to be exported or printed. Cargar turns the controls into a filter, reads into consumo_ and
 * calls mostrar, which rebuilds the grid from it; the two kilogram ticks call mostrar alone. The
 * export is worked out again from consumo_ and the ticks, while printing takes the grid as it
 * stands. The constructor only builds and connects the controls, so the opener has to call
 * Form_Load to set the dates and fill the lists.
 */
#include "reports/FrmConsxRod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "core/Abrir_Archivo.h"
#include "core/Exportar_Excel.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/TamanoVentana.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"
#include "platform/ui/grid/TotalesGrilla.h"
#include "reports/GrillaConsumo.h"
#include "reports/GrillaReporte.h"
#include "reports/SemanaInicio.h"
#include "util/Exportarxls.h"
#include "util/ImpresionGrilla.h"

namespace forrax::reports {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmConsxRod"));
const QString kTodos = QStringLiteral("Todos");

// The days add up under their herd: the feeds and the kilograms per head are summed,
// heads, production and the ratios averaged over the days.
QVector<ui::Marca> marcas(int columnas)
{
    using namespace col_consumo;
    // Summing is the starting mark, so the feed columns, whose number depends on what was read,
    // need no index of their own. The exceptions are then set by index, so columnas has to exceed
    // every col_consumo index used here; mostrar calls this only when herds were read.
    QVector<ui::Marca> m(columnas, ui::Marca::Suma);
    m[Corral] = ui::Marca::Ninguna;
    m[Fecha] = ui::Marca::Ninguna;
    // A herd of 100 heads on each of three days must show 100 in its total row, not 300.
    for (const int i : {Cabezas, Promedio, PorcMs, Conversion})
        m[i] = ui::Marca::Promedio;
    return m;
}

QVector<ColumnaReporte> columnas(int cantidad)
{
    QVector<ColumnaReporte> c(cantidad, ColumnaReporte{50, true});
    // Only the herd and the date differ from the common column, so a new feed column needs nothing
    // here.
    c[col_consumo::Corral] = c[col_consumo::Fecha] = {60, false};
    return c;
}

}  // namespace

FrmConsxRod::FrmConsxRod(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmConsxRod"));
    setWindowTitle(QStringLiteral("Consumo por Rodeo"));
    setModal(true);
    ui::abrirEnTodaElArea(*this);

    FrRodeos = new QGroupBox(QStringLiteral("Seleccione los rodeos a consultar"), this);
    ListRodeos = new QListWidget(FrRodeos);
    // In this mode a click ticks or unticks one herd and leaves the others alone; filtro takes
    // whatever is selected at that moment.
    ListRodeos->setSelectionMode(QAbstractItemView::MultiSelection);
    (new QVBoxLayout(FrRodeos))->addWidget(ListRodeos);

    DTdesde = ui::nuevaFecha(this);
    DThasta = ui::nuevaFecha(this);
    CmbOperario = new QComboBox(this);
    OptSug = new QRadioButton(QStringLiteral("Sugerido"), this);
    OptRea = new QRadioButton(QStringLiteral("Real"), this);
    // The two radio buttons share a parent, so Qt keeps just one of them on. Neither is connected
    // to a slot: the choice counts from the next Cargar.
    OptRea->setChecked(true);
    ChMAt = new QCheckBox(QStringLiteral("Ver en Materia Seca"), this);
    ChTot = new QCheckBox(QStringLiteral("Ver en Kg Totales"), this);
    CmdVer = new QPushButton(QStringLiteral("Cargar"), this);
    CmdExportar = new QPushButton(QStringLiteral("EXPORTAR"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    Report = new ui::ReportGrid(this);
    Report->applyStandardLook();

    auto* opciones = new QGridLayout;
    opciones->addWidget(new QLabel(QStringLiteral("Fecha desde:"), this), 0, 0);
    opciones->addWidget(DTdesde, 0, 1);
    opciones->addWidget(new QLabel(QStringLiteral("Fecha hasta:"), this), 1, 0);
    opciones->addWidget(DThasta, 1, 1);
    opciones->addWidget(new QLabel(QStringLiteral("Operario:"), this), 2, 0);
    opciones->addWidget(CmbOperario, 2, 1);
    opciones->addWidget(OptSug, 3, 0);
    opciones->addWidget(OptRea, 3, 1);
    opciones->addWidget(ChMAt, 4, 0, 1, 2);
    opciones->addWidget(ChTot, 5, 0, 1, 2);
    opciones->addWidget(CmdVer, 6, 0, 1, 2);
    opciones->setRowStretch(7, 1);
    // The herds and the options fold away upwards, leaving the grid the whole height.
    auto* filtros = new QWidget(this);
    auto* arriba = new QHBoxLayout(filtros);
    arriba->setContentsMargins(0, 0, 0, 0);
    arriba->addWidget(FrRodeos, 1);
    arriba->addLayout(opciones);
    auto* cuerpo = new QSplitter(Qt::Vertical, this);
    cuerpo->addWidget(filtros);
    cuerpo->addWidget(Report);
    // Index 1 is the grid: it takes the spare height, and it is the part the splitter may not fold
    // away.
    cuerpo->setStretchFactor(1, 1);
    cuerpo->setCollapsible(1, false);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(cuerpo, 1);
    capa->addLayout(ui::filaBotones({CmdExportar}, {CmdImprimir, cmdsalir}));

    connect(CmdVer, &QPushButton::clicked, this, &FrmConsxRod::Cargar);
    // The activated signal comes only from a choice by the user, so refilling the list in
    // Cargar_Operarios does not start a read. The id travels in the item's data, with 0 on the
    // entry for all operators.
    connect(CmbOperario, &QComboBox::activated, this, [this] {
        Operario_Sel = CmbOperario->currentData().toLongLong();
        Cargar();
    });
    // How the kilograms show changes nothing that was read.
    for (QCheckBox* c : {ChMAt, ChTot})
        connect(c, &QCheckBox::clicked, this, &FrmConsxRod::mostrar);
    connect(CmdExportar, &QPushButton::clicked, this, &FrmConsxRod::CmdExportar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmConsxRod::CmdImprimir_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::close);
}

void FrmConsxRod::Form_Load()
{
    // Taken before the read so that the date boxes still get a week when semanaDeLosViajes throws;
    // the lists are filled in either case.
    SemanaInicio semana = semanaHasta({});
    try {
        semana = semanaDeLosViajes(core::conexion());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Form_Load"), QStringLiteral("Error en Form_Load "));
    }
    DTdesde->setDate(semana.desde);
    DThasta->setDate(semana.hasta);
    Cargar_Rodeos();
    Cargar_Operarios();
}

void FrmConsxRod::Cargar_Rodeos()
{
    ListRodeos->clear();
    try {
        const QStringList rodeos = rodeosConDescargas(core::conexion());
        if (rodeos.isEmpty()) {
            ListRodeos->addItem(QStringLiteral("No existen datos de alimentacion"));
            // Without flags the notice cannot be selected, so filtro cannot pick it up as if it
            // were a herd's name.
            ListRodeos->item(0)->setFlags(Qt::NoItemFlags);
        }
        ListRodeos->addItems(rodeos);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Rodeos"), QStringLiteral("Error en Cargar_Rodeos "));
    }
}

void FrmConsxRod::Cargar_Operarios()
{
    CmbOperario->clear();
    // Clearing the box does not fire activated, so the stored id is put back by hand to match the
    // first entry, which carries 0 whether or not there are operators.
    Operario_Sel = 0;
    try {
        const QVector<OperarioDescarga> operarios = operariosConDescargas(core::conexion());
        if (operarios.isEmpty()) {
            CmbOperario->addItem(QStringLiteral("No existen datos de alimentacion"), 0);
            return;
        }
        CmbOperario->addItem(kTodos, 0);
        for (const OperarioDescarga& o : operarios)
            CmbOperario->addItem(o.nombre, o.id);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Operarios"), QStringLiteral("Error en Cargar_Operarios "));
    }
}

FiltroConsumo FrmConsxRod::filtro() const
{
    // The operator comes from Operario_Sel, not from the box. With no herd ticked, rodeos is
    // passed on empty.
    FiltroConsumo f;
    for (const QListWidgetItem* item : ListRodeos->selectedItems())
        f.rodeos << item->text();
    f.desde = DTdesde->date();
    f.hasta = DThasta->date();
    f.real = !OptSug->isChecked();
    f.operario = Operario_Sel;
    return f;
}

VistaConsumo FrmConsxRod::vista() const
{
    return {.materiaSeca = ChMAt->isChecked(), .totales = ChTot->isChecked()};
}

void FrmConsxRod::Cargar()
{
    // Emptied before reading, so after a failed read or a range without trips mostrar clears the
    // grid instead of leaving old figures under the new filter.
    consumo_ = {};
    const FiltroConsumo f = filtro();
    // Starts true so that an error in hayViajes shows its own message and not the one about
    // missing trips as well.
    bool conViajes = true;
    try {
        const ui::WaitCursor espera;
        conViajes = hayViajes(core::conexion(), f.desde, f.hasta);
        if (conViajes)
            consumo_ = leerConsumo(core::conexion(), f);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar"), QStringLiteral("Error %1").arg(e.number()));
    }
    // The grid is brought up to date first, so the notice does not open over the previous results.
    mostrar();
    if (!conViajes)
        dialogs().message(kSinViajes, windowTitle(), MsgIcon::Information, MsgButtons::Ok);
}

void FrmConsxRod::mostrar()
{
    const QStringList titulos = titulosConsumo(consumo_);
    if (consumo_.rodeos.isEmpty()) {
        // The grouping refers to the herd column, so it is dropped together with the columns.
        Report->clearGroupOrder();
        Report->clearColumns();
        Report->clearRecords();
        Report->populate();
        return;
    }
    // One count, taken from the titles, sizes the columns and the marks, so the three lists passed
    // below have the same length.
    const int n = int(titulos.size());
    llenarAgrupado(*Report, titulos, columnas(n), filasConsumo(consumo_, vista()), marcas(n), col_consumo::Corral);
}

void FrmConsxRod::CmdExportar_Click()
{
    const QString ruta = util::destinoExcel(ultimoExportado_, QStringLiteral("Consumo x Corral.xlsx"));
    if (ruta.isEmpty())
        return;  // the user changed their mind
    try {
        // Built from consumo_ with the ticks as they are now, so how the user has arranged the
        // grid does not reach the workbook.
        core::Exportar_Excel(ruta, tablaExportacion(consumo_, vista()), QStringLiteral("Hoja1"),
                             QStringLiteral("Consumo x Corral"), QString(), QString());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdExportar_Click"));
        // Leaves before Abrir_Archivo, which would otherwise be asked to open a workbook that was
        // not written.
        return;
    }
    core::Abrir_Archivo(ruta);
}

void FrmConsxRod::CmdImprimir_Click()
{
    util::ImpresionGrilla impresion;
    util::piesDelPrograma(impresion, QStringLiteral("Consumo x Corral"));
    impresion.VistaPrevia(Report->vista(), this);
}

void FrmConsxRod::Imprimir(QPrinter& printer)
{
    // Same grid and same footers as CmdImprimir_Click, but sent straight to the printer without
    // the preview; changes to one belong in the other.
    util::ImpresionGrilla impresion;
    util::piesDelPrograma(impresion, QStringLiteral("Consumo x Corral"));
    impresion.Imprimir(Report->vista(), printer);
}

}  // namespace forrax::reports
