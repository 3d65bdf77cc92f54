/*
 * Runs the window that lists feed outflows and, in an editor taking the list's place, prepares new
 * ones. Opening the editor loads rations and herds into two tickable grids whose records pair by
 * position with recetas_ and rodeos_, so vectors and grids have to be filled together. Ticks and
 * typed kilograms live in the grid cells; inserting reads them back, has componerBloque build a
 * block and appends it both to bloques_ and to the grid of prepared outflows. Database reads
 * finish before a grid is cleared, so a failed load shows its error and leaves the former rows in
 * place.
 */
#include "outflows/FrmEgresoxAlim.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/Formato.h"
#include "core/Globales.h"
#include "outflows/GrillaEgresos.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/SalidaConCambios.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/CambioValor.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::outflows {

namespace {

// Has to stay above kErrores, which is built from it: namespace-scope objects of one source file
// are initialised in the order they are written.
const QString kVentana = QStringLiteral("FrmEgresoxAlim");
const ui::WindowErrors kErrores(kVentana);

// Empties the grid as well as setting its columns, so a loader calls it once its data is read and
// before adding records. Each column shows the record item numbered by c.item, which is why the
// cell lists must follow the same numbering.
void columnas(ui::ReportGrid& grilla, const QVector<ColumnaEgreso>& lista)
{
    grilla.clearColumns();
    grilla.clearRecords();
    for (const ColumnaEgreso& c : lista) {
        ui::Columna* columna = grilla.addColumn(c.item, c.caption, c.ancho);
        columna->setEditable(c.editable);
        columna->setAlignment(c.derecha ? Qt::AlignRight : Qt::AlignLeft);
        if (!c.pie.isEmpty())
            columna->setFooterText(c.pie);
    }
}

// Cells become items by position, the first string being item 0, so the order of the list is what
// ties a value to its column.
ui::Registro* agregar(ui::ListaRegistros& lista, const QStringList& celdas)
{
    ui::Registro* r = lista.add();
    for (const QString& c : celdas)
        r->addItem(c);
    return r;
}

// The box sits on item 0, the one tildado reads. The list of cells must therefore hold at least
// one.
ui::Registro* agregarTildable(ui::ListaRegistros& lista, const QStringList& celdas)
{
    ui::Registro* r = agregar(lista, celdas);
    r->item(0)->setHasCheckBox(true);
    return r;
}

// The heading is an ordinary child record, coloured and bold, so it takes its place among its
// siblings in the order of the calls.
void encabezado(ui::Registro* padre, const QStringList& celdas, quint32 fondo)
{
    ui::Registro* r = agregar(padre->children(), celdas);
    for (int i = 0; i < r->itemCount(); ++i) {
        r->item(i)->setBackColor(fondo);
        r->item(i)->setBold(true);
    }
}

bool tildado(const ui::Registro* r) { return r->item(0)->isChecked(); }

// With the box unticked, only the ticked records show.
void filtrar(ui::ReportGrid& grilla, bool todos)
{
    for (const std::shared_ptr<ui::Registro>& r : grilla.records().todos())
        r->setVisible(todos || tildado(r.get()));
    grilla.populate();
}

// The error for typed kilograms that give no number, shared by the tick prompt and the cell edit
// so that both report it alike.
AppError noEsNumero() { return AppError(13, QStringLiteral("Tipos no coinciden")); }

// Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in a date or
// number field would then click one of them.
QPushButton* boton(const QString& texto, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// armarEditor has to run before mostrarEditor, which shows or hides the group it creates. The
// widgets belong to the dialog through their Qt parents, so nothing here is deleted by hand.
FrmEgresoxAlim::FrmEgresoxAlim(QWidget* parent)
    : QDialog(parent)
    , errores_(kVentana)
{
    setObjectName(kVentana);
    setWindowTitle(QStringLiteral("Egreso por Alimentacion"));
    Report = new ui::ReportGrid(this);
    Report->setMultipleSelection(true);
    cmdagregar = boton(QStringLiteral("Agregar"), this);
    CmdModificar = boton(QStringLiteral("Modificar"), this);
    cmdborrar = boton(QStringLiteral("Eliminar"), this);
    cmdsalir = boton(QStringLiteral("Salir"), this);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Report, 1);
    capa->addLayout(ui::filaBotones({cmdagregar, CmdModificar, cmdborrar}, {cmdsalir}));
    capa->addWidget(armarEditor(), 1);
    mostrarEditor(false);
    ui::sinBotonPorDefecto(this);

    connect(cmdagregar, &QPushButton::clicked, this, &FrmEgresoxAlim::cmdagregar_Click);
    connect(CmdModificar, &QPushButton::clicked, this, &FrmEgresoxAlim::CmdModificar_Click);
    connect(cmdborrar, &QPushButton::clicked, this, &FrmEgresoxAlim::cmdborrar_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QWidget::close);
    // Closing asks only while the editor is open with at least one prepared block. After a cancel
    // the blocks are still in the grid, but the hidden editor keeps the question away.
    ui::preguntarAlCerrar(this, [this] { return !FrViajes->isHidden() && ReportV->records().count() > 0; });
    connect(Report, &ui::ReportGrid::selectionChanged, this, &FrmEgresoxAlim::Seleccionar_Automatico);
}

// Sized for the editor too, so that opening it never grows the window past the work area.
QSize FrmEgresoxAlim::sizeHint() const
{
    QSize tamano = QDialog::sizeHint();
    // A layout leaves hidden widgets out of its hint, so the editor's height is added by hand: a
    // hint of 300 with an editor of 400 gives 700. isHidden is used because isVisible is also
    // false for every child until the window itself is shown.
    if (FrViajes->isHidden())
        tamano.rheight() += FrViajes->sizeHint().height();
    return tamano;
}

QGroupBox* FrmEgresoxAlim::armarEditor()
{
    FrViajes = new QGroupBox(this);
    ReportR = new ui::ReportGrid(FrViajes);
    ReportR->setAllowEdit(true);
    ReportR->setFooterVisible(true);
    ChRe = new QCheckBox(QStringLiteral("Recetas"), FrViajes);
    CmdRecetas = boton(QStringLiteral("Recetas"), FrViajes);
    ReportC = new ui::ReportGrid(FrViajes);
    ReportC->setAllowEdit(true);
    ReportC->setFooterVisible(true);
    ChRo = new QCheckBox(QStringLiteral("Rodeos"), FrViajes);
    CmdCor = boton(QStringLiteral("Rodeos"), FrViajes);
    DT = new QDateEdit(QDate::currentDate(), FrViajes);
    DT->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DT->setCalendarPopup(true);
    DtHora = new QTimeEdit(QTime::currentTime(), FrViajes);
    DtHora->setDisplayFormat(QStringLiteral("HH:mm"));
    ChAuto = new QCheckBox(QStringLiteral("Automatizar este egreso diariamente"), FrViajes);
    CmdInsert = boton(QStringLiteral("Insertar Registro"), FrViajes);
    ReportV = new ui::ReportGrid(FrViajes);
    cmdgrabar = boton(QStringLiteral("Grabar"), FrViajes);
    cmdcancelar = boton(QStringLiteral("Cancelar"), FrViajes);

    auto* listas = new QHBoxLayout;
    // Both tuples must have the same element types, grid, check box and button, or the braced list
    // has no single type to loop over.
    for (auto [grilla, filtro, editor] : {std::tuple{ReportR, ChRe, CmdRecetas}, std::tuple{ReportC, ChRo, CmdCor}}) {
        auto* columna = new QVBoxLayout;
        columna->addWidget(grilla, 1);
        columna->addLayout(ui::filaBotones({filtro}, {editor}));
        listas->addLayout(columna, 1);
    }
    auto* datos = new QHBoxLayout;
    datos->addWidget(new QLabel(QStringLiteral("Fecha:"), FrViajes));
    datos->addWidget(DT);
    datos->addWidget(new QLabel(QStringLiteral("Hora:"), FrViajes));
    datos->addWidget(DtHora);
    datos->addWidget(ChAuto);
    datos->addStretch();
    datos->addWidget(CmdInsert);
    auto* capa = new QVBoxLayout(FrViajes);
    capa->addLayout(listas, 3);
    capa->addLayout(datos);
    capa->addWidget(ReportV, 2);
    capa->addLayout(ui::filaBotones({}, {cmdgrabar, cmdcancelar}));

    // The clicked signal comes from the user and not from setChecked, so code that sets these
    // boxes has to call filtrarListas itself, as abrirEditor does.
    connect(ChRe, &QCheckBox::clicked, this, &FrmEgresoxAlim::filtrarListas);
    connect(ChRo, &QCheckBox::clicked, this, &FrmEgresoxAlim::filtrarListas);
    connect(CmdRecetas, &QPushButton::clicked, this, &FrmEgresoxAlim::CmdRecetas_Click);
    connect(CmdCor, &QPushButton::clicked, this, &FrmEgresoxAlim::CmdCor_Click);
    connect(CmdInsert, &QPushButton::clicked, this, &FrmEgresoxAlim::CmdInsert_Click);
    connect(cmdgrabar, &QPushButton::clicked, this, &FrmEgresoxAlim::cmdgrabar_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, &FrmEgresoxAlim::cmdcancelar_Click);
    connect(ReportR, &ui::ReportGrid::itemChecked, this,
            [this](ui::Fila* f, ui::Columna*, ui::Item*) { ReportR_ItemCheck(f->record()); });
    connect(ReportC, &ui::ReportGrid::itemChecked, this,
            [this](ui::Fila* f, ui::Columna*, ui::Item*) { ReportC_ItemCheck(f->record()); });
    connect(ReportC, &ui::ReportGrid::valueChanging, this,
            [this](ui::Fila* f, ui::Columna* c, ui::Item*, ui::CambioValor& cambio) { ReportC_ValueChanging(f, c, cambio); });
    return FrViajes;
}

void FrmEgresoxAlim::Form_Load()
{
    mostrarEditor(false);
    Cargar_Viajes_Automaticos();
}

// Reads templates first and recent manual outflows after them, all into a local list, and touches
// the grid only when both reads succeed. Each outflow is a top record with its loads and then its
// unloads as direct children, the shape Seleccionar_Automatico relies on.
void FrmEgresoxAlim::Cargar_Viajes_Automaticos()
{
    QVector<ViajeAutomatico> viajes;
    try {
        const ui::WaitCursor espera;
        // The namespace is needed: inside the class the plain name finds this method and hides the
        // free function that reads the templates.
        viajes = outflows::Cargar_Viajes_Automaticos(core::conexion());
        viajes += egresosManuales(core::conexion(), QDate::currentDate().addDays(-kDiasEgresosManuales));
    } catch (const AppError& e) {
        errores_.show(e, QStringLiteral("Cargar_Viajes_Automaticos"), QStringLiteral("Error en Cargar_Viajes_Automaticos "));
        return;
    }
    columnas(*Report, columnasAutomaticos());
    for (const ViajeAutomatico& v : viajes) {
        ui::Registro* r = agregar(Report->records(), celdasAutomatico(v));
        for (const CargaAutomatica& c : v.cargas)
            agregar(r->children(), celdasCarga(c));
        for (const DescargaAutomatica& d : v.descargas)
            agregar(r->children(), celdasDescarga(d));
    }
    Report->populate();
}

// The template of the row chosen, whether its own row or one of its loads or unloads;
// none when no row is chosen.
void FrmEgresoxAlim::Seleccionar_Automatico()
{
    const ui::Fila* fila = Report->chosenRow();
    const ui::Registro* r = fila ? fila->record() : nullptr;
    // One step up is enough, since loads and unloads hang directly from their outflow.
    if (r && r->parent())
        r = r->parent();
    // The id is read back from the cell's text, so that cell must hold plain digits: toInt gives 0
    // for text with a thousands separator, the same value that stands for no row chosen.
    Id_Automatico = r ? r->item(col_auto::Id)->text().toInt() : 0;
}

// The editor with both lists loaded and showing everything.
void FrmEgresoxAlim::abrirEditor()
{
    // Setear_Editor goes before the loads because it zeroes the totals that Cargar_Rodeo works out
    // again. The filter goes last, as it acts on records already in the grids.
    mostrarEditor(true);
    DT->setDate(QDate::currentDate());
    Setear_Editor();
    Cargar_Recetas();
    Cargar_Rodeo();
    ChRe->setChecked(true);
    ChRo->setChecked(true);
    filtrarListas();
}

// Visibility is worked out only when this runs, so a record unticked while the filter is on stays
// in view until the next call.
void FrmEgresoxAlim::filtrarListas()
{
    filtrar(*ReportR, ChRe->isChecked());
    filtrar(*ReportC, ChRo->isChecked());
}

void FrmEgresoxAlim::errorEnProcedimiento(const AppError& e, const QString& rutina)
{
    kErrores.show(e, rutina);
}

void FrmEgresoxAlim::cmdagregar_Click()
{
    abrirEditor();
    ChAuto->setChecked(false);
    ChAuto->setEnabled(true);
    Modo = kAgregar;
    // With no template to replace, the blocks prepared from here on count as new outflows.
    reemplaza_.reset();
    ReportV->show();
    CmdInsert->show();
}

// Only hides the editor; the blocks stay in memory until Setear_Editor clears them at the next
// opening.
void FrmEgresoxAlim::cmdcancelar_Click() { mostrarEditor(false); }

// The editor takes the list's place, leaving its four grids the window's height. While
// it is open no template of the hidden list can be changed or deleted.
void FrmEgresoxAlim::mostrarEditor(bool abierto)
{
    Report->setVisible(!abierto);
    CmdModificar->setEnabled(!abierto);
    cmdborrar->setEnabled(!abierto);
    FrViajes->setVisible(abierto);
}

// The grid's records and bloques_ are emptied together, because agregarBloque adds to both and
// record i must stay block i.
void FrmEgresoxAlim::Setear_Editor()
{
    columnas(*ReportV, columnasEgresos());
    bloques_.clear();
    ReportV->populate();
    Total_Kg = 0;
    Total_Cabezas = 0;
}

// Builds three levels: ration, ingredient, and component of an ingredient. Only rations get a tick
// box. Price failures do not stop the load; they are gathered and shown once the list is on
// screen.
void FrmEgresoxAlim::Cargar_Recetas()
{
    QVector<AppError> fallas;
    try {
        const ui::WaitCursor espera;
        recetas_ = leerRecetasEgreso(core::conexion(), fallas);
    } catch (const AppError& e) {
        errores_.show(e, QStringLiteral("Cargar_Recetas"));
        return;
    }
    columnas(*ReportR, columnasRecetas());
    ReportR->setTreeColumn(ReportR->column(col_receta::Nombre));
    for (const RecetaEgreso& receta : recetas_) {
        ui::Registro* r = agregarTildable(ReportR->records(), celdasReceta(receta));
        for (const rations::FilaIngrediente& linea : receta.receta.lineas) {
            ui::Registro* l = agregar(r->children(), celdasIngrediente(linea));
            for (const rations::FilaIngrediente& componente : linea.componentes)
                agregar(l->children(), celdasComponente(componente));
        }
    }
    ReportR->populate();
    for (const AppError& e : fallas)
        errores_.show(e, QStringLiteral("Buscar_Precio_C"));
}

// Adds one record per herd in the order of rodeos_, the pairing rodeoDe depends on, and ends by
// totalling so that the footers match the new list.
void FrmEgresoxAlim::Cargar_Rodeo()
{
    try {
        rodeos_ = herds::Cargar_Datos(core::conexion());
    } catch (const AppError& e) {
        errores_.show(e, QStringLiteral("Cargar_Rodeo"), QStringLiteral("Error en Cargar_Rodeo "));
        return;
    }
    columnas(*ReportC, columnasRodeos());
    ReportC->setTreeColumn(ReportC->column(col_rodeo::Descripcion));  // the tick box stands alone in its cell
    for (const herds::RodeoListado& rodeo : rodeos_)
        agregarTildable(ReportC->records(), celdasRodeo(rodeo));
    ReportC->populate();
    Totalizar_Rodeos();
}

// The record must be a top one of ReportC, and its index is not checked against rodeos_. Sorting
// or removing on one side only would give a herd another's heads and identifiers.
const herds::RodeoListado& FrmEgresoxAlim::rodeoDe(const ui::Registro* registro) const
{
    return rodeos_[registro->index()];
}

// One ration per outflow: ticking one unticks the others.
void FrmEgresoxAlim::ReportR_ItemCheck(ui::Registro* registro)
{
    // Unticking passes through untouched, so it is possible to have no ration ticked;
    // CmdInsert_Click then hands componerBloque a null ration and shows the reason it gets back.
    if (registro->parent() || !tildado(registro))
        return;
    for (const std::shared_ptr<ui::Registro>& r : ReportR->records().todos())
        r->item(col_receta::Id)->setChecked(r.get() == registro);
    ReportR->redraw();
}

// Writes both kilogram cells so that they agree, and ticks the herd, so typing kilograms is enough
// to include it. The per-head text comes ready made because the two callers format it differently.
void FrmEgresoxAlim::darKg(ui::Registro* registro, const KgRodeo& kg, const QString& kgCab)
{
    registro->item(col_rodeo::KgCab)->setValue(kgCab);
    registro->item(col_rodeo::KgTotal)->setValue(core::formatoNumero(kg.kgTotal, 0));
    registro->item(col_rodeo::Id)->setChecked(true);
}

// A herd ticked without kilograms per head asks for them; one that has them keeps them.
void FrmEgresoxAlim::ReportC_ItemCheck(ui::Registro* registro)
{
    if (!registro->item(col_rodeo::KgCab)->text().isEmpty()) {
        Totalizar_Rodeos();
        return;
    }
    const std::optional<QString> respuesta =
        dialogs().input(QStringLiteral("Ingrese los kg por cabeza"), QStringLiteral("Kg por Cabeza"));
    // A cancelled or empty answer leaves the cells blank and the tick as it was. A herd ticked
    // that way reads as 0 kg and is left out of the block.
    if (!respuesta || respuesta->isEmpty())
        return;
    const std::optional<KgRodeo> kg = porCabeza(*respuesta, rodeoDe(registro).cabezas);
    if (!kg) {
        errorEnProcedimiento(noEsNumero(), QStringLiteral("ReportC_ItemCheck"));
        return;
    }
    if (kg->kgCab < 0 || kg->kgTotal < 0) {
        dialogs().warning(kMensajeKgNegativos, QStringLiteral("Kg por cabeza"));
        registro->item(col_rodeo::Id)->setChecked(false);
        ReportC->redraw();
        return;
    }
    // darKg always ticks, so the state the user left is kept and put back afterwards.
    const bool marcado = tildado(registro);
    darKg(registro, *kg, core::Format(kg->kgCab, QStringLiteral("0.00")));
    registro->item(col_rodeo::Id)->setChecked(marcado);
    ReportC->redraw();
    Totalizar_Rodeos();
}

// Either kilogram column may be edited, and the other is worked out from it with the herd's heads.
// Nothing is written until the value has passed both checks; a refused edit sets cancel and leaves
// cells and totals as they were.
void FrmEgresoxAlim::ReportC_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio)
{
    const int item = columna->itemIndex();
    if (item != col_rodeo::KgCab && item != col_rodeo::KgTotal)
        return;
    ui::Registro* registro = fila->record();
    const qint64 cabezas = rodeoDe(registro).cabezas;
    std::optional<KgRodeo> kg;
    try {
        kg = item == col_rodeo::KgCab ? porCabeza(cambio.newValue.toString(), cabezas)
                                      : porTotal(cambio.newValue.toString(), cabezas);
        // Sends a text that is no number through the same handler as an error raised by the
        // conversion, so both cancel the edit.
        if (!kg)
            throw noEsNumero();
    } catch (const AppError& e) {
        cambio.cancel = true;
        kErrores.show(e, QStringLiteral("ReportC_ValueChanging"));
        return;
    }
    if (kg->kgCab < 0 || kg->kgTotal < 0) {
        cambio.cancel = true;
        dialogs().warning(kMensajeKgNegativos, columna->caption());
        return;
    }
    darKg(registro, *kg, core::formatoNumero(kg->kgCab, 2));
    // Hands the grid the text darKg has just formatted in place of what was typed, so the edited
    // cell ends with the same format as its neighbour.
    cambio.newValue = registro->item(item)->text();
    ReportC->redraw();
    Totalizar_Rodeos();
}

// Adds up the ticked herds from scratch, so it can be called after any change. A blank kilogram
// cell counts as 0 while its heads still count: ticked herds of 40 heads with 320 kg and 60 heads
// with none give 100 heads and 320 kg.
void FrmEgresoxAlim::Totalizar_Rodeos()
{
    Total_Cabezas = 0;
    Total_Kg = 0;
    for (const std::shared_ptr<ui::Registro>& r : ReportC->records().todos()) {
        if (!tildado(r.get()))
            continue;
        Total_Cabezas += double(rodeoDe(r.get()).cabezas);
        Total_Kg += core::leerNumeroTecleado(r->item(col_rodeo::KgTotal)->text()).value_or(0);
    }
    ReportC->column(col_rodeo::Cabezas)->setFooterText(core::formatoNumero(Total_Cabezas, 0));
    ReportC->column(col_rodeo::KgTotal)->setFooterText(QLatin1Char(' ') + core::formatoNumero(Total_Kg, 2));
    ReportC->column(col_rodeo::Cabezas)->setFooterAlignment(Qt::AlignRight);
    ReportC->column(col_rodeo::KgTotal)->setFooterAlignment(Qt::AlignRight);
    ReportC->redraw();
}

// Kilograms are read back from the cells, so the block carries the figures as displayed, per head
// with two decimals and totals whole. Heads, order and the remaining data come from rodeos_.
QVector<RodeoBloque> FrmEgresoxAlim::rodeosTildados() const
{
    QVector<RodeoBloque> rodeos;
    for (const std::shared_ptr<ui::Registro>& r : ReportC->records().todos()) {
        if (!tildado(r.get()))
            continue;
        const herds::RodeoListado& rodeo = rodeoDe(r.get());
        rodeos << RodeoBloque{.idRodeo = rodeo.id, .nombre = rodeo.descripcion, .cabezas = rodeo.cabezas,
                              .kgCab = core::leerNumeroTecleado(r->item(col_rodeo::KgCab)->text()).value_or(0),
                              .kgTotal = core::leerNumeroTecleado(r->item(col_rodeo::KgTotal)->text()).value_or(0),
                              .orden = rodeo.prioridad, .categoria = rodeo.idCategoria,
                              .actividad = rodeo.idActividad, .corral = rodeo.idCorral};
    }
    return rodeos;
}

// Takes the first ticked ration, composes the block and appends it; false means nothing was added
// and the user has been told why.
bool FrmEgresoxAlim::CmdInsert_Click()
{
    const RecetaEgreso* receta = nullptr;
    for (int i = 0; i < ReportR->records().count() && !receta; ++i)
        if (tildado(ReportR->records().at(i)))
            receta = &recetas_[i];
    Composicion c;
    try {
        c = componerBloque(receta, rodeosTildados(), DT->date(), DtHora->time(), ChAuto->isChecked());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdInsert_Click"), QStringLiteral("Error en CmdInsert_Click "));
        return false;
    }
    if (!c.bloque) {
        dialogs().warning(c.motivo, QString());
        return false;
    }
    agregarBloque(*c.bloque);
    Modo = kAgregar;
    return true;
}

// Feeds and herds are all direct children of the block's record, told apart only by the heading
// before each group: 3 feeds and 2 herds make 7 children, headings included. The grid is for
// display, while bloques_ keeps the block itself with its unrounded kilograms.
void FrmEgresoxAlim::agregarBloque(const BloqueEgreso& b)
{
    ui::Registro* r = agregar(ReportV->records(), celdasBloque(b));
    r->setExpanded(true);
    encabezado(r, encabezadoAlimentos(), kFondoAlimentos);
    for (const trips::AlimentoViaje& a : b.alimentos)
        agregar(r->children(), celdasAlimento(a));
    encabezado(r, encabezadoRodeos(), kFondoRodeos);
    for (const RodeoBloque& rodeo : b.rodeos)
        agregar(r->children(), celdasRodeoBloque(rodeo));
    bloques_ << b;
    ReportV->populate();
}

}  // namespace forrax::outflows
