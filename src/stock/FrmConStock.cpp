/*
 * Shows the stock ledger between two dates in a grid and lets the user delete rows, open a
 * voucher, export or print. Cargar turns the filter widgets into a query and hands the resulting
 * Libro to mostrar, which rebuilds the columns and lets agregar write each row with its children.
 * filas_ maps each grid record back to its ledger row, so that deletion and double click can tell
 * what was picked. Both finish with a fresh Cargar once they have acted, which replaces the
 * records and the map together. The constructor loads nothing: Form_Load sets the dates and fills
 * the feed list first.
 */
#include "stock/FrmConStock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/Empresa.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "stock/CeldasGrilla.h"
#include "stock/ClasesAlimento.h"
#include "stock/GrillaLibro.h"
#include "util/Exportarxls.h"
#include "util/ImpresionGrilla.h"

namespace forrax::stock {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmConStock"));
// Cargar compares the combo's text with this, so the entry and the test must share the one
// constant.
const QString kTodos = QStringLiteral("Todos...");

// Rows the user is told cannot be changed: the delete button and the double click both answer them
// with a warning, while rows that are neither these nor vouchers are passed over in silence.
bool sinVale(const FilaLibro& f)
{
    return f.tipo == TipoFila::Consumo || f.tipo == TipoFila::SaldoAnterior;
}

// Production rows carry a trip's id, never a voucher's: nothing to delete or open.
bool esVale(const FilaLibro& f)
{
    // A line of a voucher counts as well, so either kind of row can be deleted or leads to the
    // voucher window.
    return f.tipo == TipoFila::Vale || f.tipo == TipoFila::Linea;
}

// Shared by the preview and the direct print, so both carry the same page footers.
void configurar(util::ImpresionGrilla& impresion)
{
    util::piesDelPrograma(impresion, QStringLiteral("Consulta de Stock"));
}

}  // namespace

FrmConStock::FrmConStock(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmConStock"));
    setWindowTitle(QStringLiteral("Consulta de Stock"));
    setModal(true);

    FrFiltro = new QGroupBox(this);
    auto* FrFechas = new QGroupBox(FrFiltro);
    DTdesde = ui::nuevaFecha(FrFechas);
    DThasta = ui::nuevaFecha(FrFechas);
    auto* fechas = new QVBoxLayout(FrFechas);
    fechas->addWidget(new QLabel(QStringLiteral("Desde:"), FrFechas));
    fechas->addWidget(DTdesde);
    fechas->addWidget(new QLabel(QStringLiteral("Hasta:"), FrFechas));
    fechas->addWidget(DThasta);
    ChAlim = new QCheckBox(QStringLiteral("Por Alimento"), FrFiltro);
    GroupBox2 = new QGroupBox(FrFiltro);
    CmbAlimentos = new QComboBox(GroupBox2);
    (new QVBoxLayout(GroupBox2))->addWidget(CmbAlimentos);
    // Matches ChAlim, which starts unticked; the toggled connection below keeps the two in step
    // from then on.
    GroupBox2->setEnabled(false);
    ChConsu = new QCheckBox(QStringLiteral("Incluir Consumos"), FrFiltro);
    ChExp = new QCheckBox(QStringLiteral("Expandir Resultados"), FrFiltro);
    CmdVer = new QPushButton(QStringLiteral("Cargar"), FrFiltro);
    cmdEliminar = new QPushButton(QStringLiteral("Eliminar Seleccion"), FrFiltro);
    auto* filtro = new QVBoxLayout(FrFiltro);
    for (QWidget* w : std::initializer_list<QWidget*>{FrFechas, ChAlim, GroupBox2, ChConsu, ChExp, CmdVer})
        filtro->addWidget(w);
    filtro->addStretch();
    filtro->addWidget(cmdEliminar);

    Report = new ui::ReportGrid(this);
    Report->applyStandardLook();
    // CmdEliminar_Click works through all selected rows, so more than one may be picked.
    Report->setMultipleSelection(true);
    CmdExportar = new QPushButton(QStringLiteral("EXPORTAR"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(Report, 1);
    derecha->addLayout(ui::filaBotones({CmdExportar}, {CmdImprimir, cmdsalir}));
    auto* capa = new QHBoxLayout(this);
    capa->addWidget(FrFiltro);
    capa->addLayout(derecha, 1);

    connect(CmdVer, &QPushButton::clicked, this, &FrmConStock::Cargar);
    connect(ChConsu, &QCheckBox::clicked, this, &FrmConStock::Cargar);
    // dateChanged also fires when code sets a date, unlike the clicked and activated signals used
    // here; Form_Load blocks it for that reason.
    connect(DTdesde, &QDateEdit::dateChanged, this, &FrmConStock::Cargar);
    connect(DThasta, &QDateEdit::dateChanged, this, &FrmConStock::Cargar);
    connect(CmbAlimentos, &QComboBox::activated, this, &FrmConStock::Cargar);
    // Ticking just enables the feed box; the ledger stays as it is until a feed, a date, ChConsu
    // or the Cargar button triggers a load.
    connect(ChAlim, &QCheckBox::toggled, GroupBox2, &QWidget::setEnabled);
    connect(ChExp, &QCheckBox::clicked, this, &FrmConStock::expandir);
    connect(Report, &ui::ReportGrid::rowDoubleClicked, this, [this](ui::Fila* fila) { Report_RowDblClick(fila); });
    connect(cmdEliminar, &QPushButton::clicked, this, &FrmConStock::CmdEliminar_Click);
    connect(CmdExportar, &QPushButton::clicked, this, &FrmConStock::CmdExportar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmConStock::CmdImprimir_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::close);
    // Enter belongs to the grid's editing, never to a button.
    ui::sinBotonPorDefecto(this);
}

void FrmConStock::Form_Load()
{
    {
        // Without the blockers, a setDate that changes a date would run Cargar before the feed
        // list is filled. They end with this scope, so later changes by the user do load.
        const QSignalBlocker desde(DTdesde), hasta(DThasta);
        // With today the 15th, the ledger opens on the 8th to the 15th.
        DTdesde->setDate(QDate::currentDate().addDays(-7));
        DThasta->setDate(QDate::currentDate());
    }
    Cargar_Alimentos();
    Cargar();
}

void FrmConStock::Cargar_Alimentos()
{
    CmbAlimentos->clear();
    // Added before the query, so the combo has an entry with id 0 even when reading the feeds
    // fails.
    CmbAlimentos->addItem(kTodos, 0);
    try {
        const QVector<Opcion> alimentos = listaAlimentos(core::conexion(), false);
        if (alimentos.isEmpty())
            CmbAlimentos->setItemText(0, QStringLiteral("No Existen Alimentos"));
        for (const Opcion& a : alimentos)
            CmbAlimentos->addItem(a.nombre, a.id);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Alimentos"), QStringLiteral("Error en Cargar_Alimentos "));
    }
    CmbAlimentos->setCurrentIndex(0);
}

void FrmConStock::Cargar()
{
    ConsultaLibro consulta{DTdesde->date(), DThasta->date()};
    // A feed narrows the query only when ChAlim is ticked and the text is not that of kTodos;
    // otherwise alimento keeps its default.
    if (ChAlim->isChecked() && CmbAlimentos->currentText() != kTodos && !CmbAlimentos->currentText().isEmpty())
        consulta.alimento = CmbAlimentos->currentData().toLongLong();
    consulta.consumos = ChConsu->isChecked();
    Libro libro;
    try {
        const ui::WaitCursor espera;
        // The namespace is needed: inside the class a plain Cargar would find this method and not
        // the free function. If the read fails, mostrar is not reached and the grid keeps the
        // ledger it had.
        libro = stock::Cargar(core::conexion(), consulta);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar"), QStringLiteral("Error en Cargar "));
        return;
    }
    mostrar(libro);
}

void FrmConStock::mostrar(const Libro& libro)
{
    // The keys are addresses of grid records, so the map is emptied along with them; an old entry
    // could otherwise answer for a new record placed at the same address.
    filas_.clear();
    Report->clearRecords();
    Report->clearColumns();
    // Which columns there are depends on whether the ledger is for one feed, so they are built
    // anew on each load.
    for (const ColumnaLibro& c : columnasLibro(libro.porAlimento)) {
        ui::Columna* columna = Report->addColumn(c.item, c.caption, c.ancho);
        columna->setVisible(c.visible);
        if (c.derecha)
            columna->setAlignment(Qt::AlignRight);
    }
    Report->setTreeColumn(Report->column(col_libro::Tipo));
    Report->records().reserve(int(libro.filas.size()));
    for (const FilaLibro& f : libro.filas)
        agregar(Report->records().add(), f, libro.porAlimento);
    Report->setFooterVisible(libro.porAlimento);
    if (libro.porAlimento) {
        const std::pair<int, double> pies[] = {
            {col_libro::Ingreso, libro.totalIngreso}, {col_libro::Egreso, libro.totalEgreso}, {col_libro::Saldo, libro.saldo}};
        for (const auto& [columna, kilos] : pies) {
            Report->column(columna)->setFooterText(pieKilos(kilos));
            Report->column(columna)->setFooterAlignment(Qt::AlignRight);
        }
    }
    Report->populate();
    // The rows are new after each load, so the state of ChExp has to be put on them again.
    expandir();
}

// Fills one record, then calls itself for each child row, so the nesting in the grid follows that
// of the ledger to whatever depth it has.
void FrmConStock::agregar(ui::Registro* registro, const FilaLibro& fila, bool porAlimento)
{
    escribirCeldas(*registro, celdasLibro(fila, porAlimento));
    if (fila.tipo == TipoFila::Composicion)
        for (int i = 0; i < registro->itemCount(); ++i)
            registro->item(i)->setBackColor(kColorComposicion);
    // Nested rows are mapped too, so that selecting or double-clicking one finds its own ledger
    // row and not its parent's.
    filas_.insert(registro, fila);
    for (const FilaLibro& hijo : fila.hijos)
        agregar(registro->children().add(), hijo, porAlimento);
}

void FrmConStock::expandir()
{
    for (const std::shared_ptr<ui::Fila>& fila : Report->rows())
        if (fila->hasChildren())
            fila->setExpanded(ChExp->isChecked());
    Report->redraw();
}

// Collects the rows first and deletes them in one call after the walk. A selected row that cannot
// be deleted gets its warning but does not stop the others.
void FrmConStock::CmdEliminar_Click()
{
    if (dialogs().message(QStringLiteral("Desea eliminar los registros Seleccionados "), QStringLiteral("Eliminar"),
                          MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    QVector<FilaLibro> borrar;
    for (const std::shared_ptr<ui::Fila>& fila : Report->rows()) {
        if (!fila->isSelected() || !fila->record())
            continue;
        // value returns a temporary; binding it to a const reference keeps it alive for this pass
        // of the loop.
        const FilaLibro& f = filas_.value(fila->record());
        if (sinVale(f))
            dialogs().warning(QStringLiteral("No puede eliminar un consumo o el ''Saldo anterior a las fechas''"), {});
        else if (esVale(f))
            borrar.append(f);
    }
    try {
        const ui::WaitCursor espera;
        eliminarFilas(core::conexion(), borrar);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdEliminar_Click"), QStringLiteral("Error en CmdEliminar_Click "));
        return;
    }
    Cargar();
}

void FrmConStock::Report_RowDblClick(ui::Fila* fila)
{
    if (!fila || !fila->record())
        return;
    const FilaLibro f = filas_.value(fila->record());
    if (sinVale(f)) {
        dialogs().warning(QStringLiteral("No puede modificar un consumo o el ''Saldo anterior a las fechas''"), {});
        return;
    }
    if (!esVale(f))
        return;
    // Calling an empty std::function throws, hence the test. A row with a valid ingreso asks for
    // the inflow window.
    if (AbrirVale)
        AbrirVale(f.id, f.ingreso.isValid());
    // The voucher may have been altered while its window was open, so the ledger is read again.
    Cargar();
}

void FrmConStock::CmdExportar_Click()
{
    util::exportarConDialogo(archivoExportado_, QStringLiteral("Consulta de Stock.xlsx"),
                             Report->vista(ui::DetalleVista::Valores));
}

void FrmConStock::CmdImprimir_Click()
{
    util::ImpresionGrilla impresion;
    configurar(impresion);
    impresion.VistaPrevia(Report->vista(), this);
}

void FrmConStock::Imprimir(QPrinter& printer)
{
    util::ImpresionGrilla impresion;
    configurar(impresion);
    impresion.Imprimir(Report->vista(), printer);
}

}  // namespace forrax::stock
