/*
 * Builds the planner window and runs its list of saved trips: filtering, showing, reordering and
 * deleting them, and showing the remaining shares. A reload goes from the filter controls through
 * leerViajes into guardados_, and the grid, the group summaries and the shares are drawn from that
 * vector. Actions on rows find their trips by the id in the grid's Id column, so guardados_ and
 * the grid have to change together. Widgets are created before they are connected, and Form_Load
 * then fills the filters and makes the first reading.
 */
#include "trips/FrmViajes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/SalidaConCambios.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"
#include "trips/GrillaViajes.h"
#include "trips/LlenarGrilla.h"
#include "trips/NombresEnListas.h"
#include "trips/GuardarViajes.h"
#include "trips/LecturaViajes.h"

namespace forrax::trips {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmViajes"));
const QString kTodos = QStringLiteral("Todos...");
constexpr int kFilasParaElegir = 7;

// Fills a filter combo: "Todos..." first, or the text it shows when there is nothing to offer.
void llenarCombo(QComboBox& combo, const QVector<Opcion>& opciones, const QString& vacio)
{
    combo.clear();
    if (opciones.isEmpty()) {
        // The cleared combo has no items and stays at index -1, which eligeAlgo takes as no
        // choice.
        combo.setPlaceholderText(vacio);
        return;
    }
    // This entry has to stay at index 0, because eligeAlgo recognises it by position and not by
    // its text or its id of 0.
    combo.addItem(kTodos, 0);
    for (const Opcion& o : opciones)
        combo.addItem(o.nombre, o.id);
    combo.setCurrentIndex(0);
}

// The id is 0 for these options because filtro() reads the ration and shift combos by their text.
QVector<Opcion> comoOpciones(const QStringList& textos)
{
    QVector<Opcion> o;
    for (const QString& t : textos)
        o << Opcion{0, t};
    return o;
}

// The choice of a filter combo when its box is ticked and something other than "Todos..." is chosen.
bool eligeAlgo(const QCheckBox& caja, const QComboBox& combo)
{
    return caja.isChecked() && combo.currentIndex() > 0;
}

}  // namespace

// One set shared by the whole program, created on the first call. The constructor looks at
// prescripciones once to enable its button, so that function has to be filled in before the window
// is created.
FrmViajes::Editores& FrmViajes::editores()
{
    static Editores e;
    return e;
}

FrmViajes::FrmViajes(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmViajes"));
    setWindowTitle(QStringLiteral("Viajes"));

    auto* filtros = new QGroupBox(this);
    armarFiltros(filtros);
    auto* guardados = new QGroupBox(this);
    Report = new ui::ReportGrid(guardados);
    CmdUp = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QString(), guardados);
    CmdDown = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QString(), guardados);
    auto* flechas = new QVBoxLayout;
    flechas->addWidget(CmdUp);
    flechas->addWidget(CmdDown);
    flechas->addStretch();
    auto* lista = new QHBoxLayout(guardados);
    lista->addWidget(Report, 1);
    lista->addLayout(flechas);

    frFalt = new QGroupBox(this);
    ReportF = new ui::ReportGrid(frFalt);
    auto* cerrarFalt = new QPushButton(QStringLiteral("Cerrar"), frFalt);
    auto* falt = new QVBoxLayout(frFalt);
    falt->addWidget(ReportF, 1);
    falt->addWidget(cerrarFalt, 0, Qt::AlignRight);
    connect(cerrarFalt, &QPushButton::clicked, frFalt, &QWidget::hide);
    frFalt->hide();

    // FrViajes and the editor's grids are null until this has run, and the layout and the loops
    // below use them.
    armarEditor();
    // the trip sheets are built here to be printed, never shown in the window
    ReportVia = new ui::ReportGrid(this);
    ReportRod = new ui::ReportGrid(this);
    ReportVia->hide();
    ReportRod->hide();

    cmdagregar = new QPushButton(QStringLiteral("Agregar"), this);
    cmdborrar = new QPushButton(QStringLiteral("Eliminar"), this);
    CmdModificar = new QPushButton(QStringLiteral("Modificar"), this);
    PushButton1 = new QPushButton(QStringLiteral("Restante"), this);
    CmdVerPres = new QPushButton(QStringLiteral("Prescripciones"), this);
    CmdVerPres->setEnabled(bool(editores().prescripciones));
    CmdReut = new QPushButton(QStringLiteral("Reutilizar"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    CmdEnviar = new QPushButton(QStringLiteral("Enviar TV"), this);
    mnu = new QMenu(this);
    nube = mnu->addAction(QStringLiteral("Nube"));
    dire = mnu->addAction(QStringLiteral("Conexion Directa"));
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    // These act on a selected trip, so they start disabled until Click() finds one.
    for (QPushButton* b : {cmdborrar, CmdModificar, CmdReut})
        b->setEnabled(false);

    // A hidden panel takes no room in the layout. With the three stretched panels open, the width
    // left by the filters is shared roughly 3 to 4 to 1: 800 pixels give about 300, 400 and 100,
    // as far as minimum sizes allow.
    auto* paneles = new QHBoxLayout;
    paneles->addWidget(filtros);
    paneles->addWidget(guardados, 3);
    paneles->addWidget(FrViajes, 4);
    paneles->addWidget(frFalt, 1);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(paneles, 1);
    capa->addLayout(ui::filaBotones({cmdagregar, cmdborrar, CmdModificar, PushButton1, CmdVerPres, CmdReut}, {CmdEnviar, CmdImprimir, cmdsalir}));

    for (ui::ReportGrid* g : {Report, ReportV, ReportR, ReportC, ReportSB, ReportOP, ReportF, ReportVia, ReportRod}) {
        g->applyStandardLook();
        g->setFooterVisible(true);
        g->setIcons({style()->standardIcon(QStyle::SP_DialogCloseButton)});
    }
    Report->setMultipleSelection(true);
    Report->setGroupByBoxVisible(true);
    Report->setGroupSummary([this](const QVector<const ui::Registro*>& registros) { return resumenDeGrupo(registros); });
    for (ui::ReportGrid* g : {ReportR, ReportC, ReportSB, ReportOP})
        g->setAllowEdit(true);
    // The rations and herds to choose from show several rows even on a small screen; the
    // boxes below them scroll into sight.
    for (ui::ReportGrid* g : {ReportR, ReportC})
        g->setMinimumHeight(g->heightForRows(kFilasParaElegir));
    conectar();
    conectarEditor();
    ui::sinBotonPorDefecto(this);
}

// The whole work area (the taskbar is outside it already; the window's frame is taken off
// as it opens): the editor and the remaining shares open beside the saved trips without
// the window growing, and the editor's lists get every row the screen has room for.
QSize FrmViajes::sizeHint() const
{
    // expandedTo takes the larger value in each direction, so the hint does not fall below the
    // layout's minimum: an area of 1280 by 720 with a minimum of 1000 by 800 gives 1280 by 800.
    return screen()->availableGeometry().size().expandedTo(minimumSizeHint());
}

void FrmViajes::armarFiltros(QWidget* panel)
{
    ChFec = new QCheckBox(QStringLiteral("Por Fechas"), panel);
    auto* fechas = new QGroupBox(panel);
    DTdesde = ui::nuevaFecha(fechas);
    DThasta = ui::nuevaFecha(fechas);
    auto* rango = new QFormLayout(fechas);
    rango->addRow(QStringLiteral("Desde:"), DTdesde);
    rango->addRow(QStringLiteral("Hasta:"), DThasta);
    ChRod = new QCheckBox(QStringLiteral("Por Rodeo"), panel);
    CmbRodeos = new QComboBox(panel);
    ChDiet = new QCheckBox(QStringLiteral("Por Recetas"), panel);
    CmbDieta = new QComboBox(panel);
    ChTur = new QCheckBox(QStringLiteral("Por Turno"), panel);
    CmbTur = new QComboBox(panel);
    ChEsce = new QCheckBox(QStringLiteral("Por Escenario"), panel);
    Cmbesce = new QComboBox(panel);
    ChExp = new QCheckBox(QStringLiteral("Expandir Resultados"), panel);
    CmdVer = new QPushButton(QStringLiteral("Cargar"), panel);
    auto* capa = new QVBoxLayout(panel);
    for (QWidget* w : std::initializer_list<QWidget*>{ChFec, fechas, ChRod, CmbRodeos, ChDiet, CmbDieta, ChTur, CmbTur,
                                                      ChEsce, Cmbesce, ChExp, CmdVer})
        capa->addWidget(w);
    capa->addStretch();
    // each box governs its controls; nothing is listed until "Cargar" or a choice
    const auto gobierna = [this](QCheckBox* caja, QVector<QWidget*> controles) {
        // The boxes start unticked and toggled fires on a change of state, so the controls have to
        // be disabled here to match.
        for (QWidget* c : controles)
            c->setEnabled(false);
        // The list is captured by copy because the parameter is gone by the time the signal
        // arrives. The pointers in it stay good as long as the panel's widgets do.
        connect(caja, &QCheckBox::toggled, this, [controles](bool activo) {
            for (QWidget* c : controles)
                c->setEnabled(activo);
        });
    };
    gobierna(ChFec, {DTdesde, DThasta});
    gobierna(ChRod, {CmbRodeos});
    gobierna(ChDiet, {CmbDieta});
    gobierna(ChTur, {CmbTur});
    gobierna(ChEsce, {Cmbesce});
}

void FrmViajes::conectar()
{
    connect(CmdVer, &QPushButton::clicked, this, &FrmViajes::CmdVer_Click);
    // activated fires when the user picks an entry, not when code changes the index, so filling
    // the combos in llenarCombo starts no reload.
    for (QComboBox* c : {CmbRodeos, CmbDieta, CmbTur, Cmbesce})
        connect(c, &QComboBox::activated, this, &FrmViajes::CmdVer_Click);
    connect(ChExp, &QCheckBox::clicked, this, &FrmViajes::ChExp_Click);
    connect(Report, &ui::ReportGrid::selectionChanged, this, &FrmViajes::Click);
    connect(Report, &ui::ReportGrid::rowDoubleClicked, this, &FrmViajes::CmdModificar_Click);
    connect(cmdagregar, &QPushButton::clicked, this, &FrmViajes::cmdagregar_Click);
    connect(cmdborrar, &QPushButton::clicked, this, &FrmViajes::cmdborrar_Click);
    connect(CmdModificar, &QPushButton::clicked, this, &FrmViajes::CmdModificar_Click);
    connect(CmdReut, &QPushButton::clicked, this, &FrmViajes::CmdReut_Click);
    connect(PushButton1, &QPushButton::clicked, this, &FrmViajes::PushButton1_Click);
    // Calling an empty std::function throws, so this relies on the button being disabled when no
    // window was given.
    connect(CmdVerPres, &QPushButton::clicked, this, [this] { editores().prescripciones(this); });
    connect(CmdUp, &QPushButton::clicked, this, &FrmViajes::CmdUp_Click);
    connect(CmdDown, &QPushButton::clicked, this, &FrmViajes::CmdDown_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmViajes::CmdImprimir_Click);
    connect(CmdEnviar, &QPushButton::clicked, this, &FrmViajes::CmdEnviar_Click);
    connect(nube, &QAction::triggered, this, &FrmViajes::nube_Click);
    connect(dire, &QAction::triggered, this, &FrmViajes::dire_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QWidget::close);
    // The condition holds when the editor panel is open and ReportV has rows. isHidden looks at
    // the panel's own state, whereas isVisible would also depend on the window around it being
    // shown.
    ui::preguntarAlCerrar(this, [this] { return !FrViajes->isHidden() && ReportV->records().count() > 0; });
}

// The constructor does not call this; whoever opens the window must, or the filters and the list
// stay empty. The dates are a proposal that filtro() ignores until "Por Fechas" is ticked.
// addMonths stops at the month's end, so opening on 31 March proposes the last day of February.
void FrmViajes::Form_Load()
{
    DTdesde->setDate(QDate::currentDate().addMonths(-1));
    DThasta->setDate(QDate::currentDate());
    cargarFiltros();
    CmdVer_Click();
}

void FrmViajes::cargarFiltros()
{
    try {
        // The lists are read in one go before a combo is touched, so a failed reading leaves the
        // combos as they were.
        const ListasFiltro l = leerListasFiltro(core::conexion());
        llenarCombo(*CmbRodeos, l.rodeos, QStringLiteral("No Existen Rodeos"));
        llenarCombo(*CmbDieta, comoOpciones(l.recetas), QStringLiteral("No Existen Recetas Cargadas"));
        llenarCombo(*CmbTur, comoOpciones(l.turnos), QString());
        llenarCombo(*Cmbesce, l.escenarios, QStringLiteral("No Existen Escenarios Cargados"));
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Rodeos"));
    }
}

// Herds and scenarios are filtered by the id stored with the entry, rations and shifts by their
// text. The ration goes into descripcion, which componerViaje fills with the ration's name. A
// filter that is not in use leaves its field at the default.
FiltroViajes FrmViajes::filtro() const
{
    FiltroViajes f;
    if (ChFec->isChecked()) {
        f.desde = DTdesde->date();
        f.hasta = DThasta->date();
    }
    if (eligeAlgo(*ChRod, *CmbRodeos))
        f.rodeo = QString::number(CmbRodeos->currentData().toLongLong());
    if (eligeAlgo(*ChDiet, *CmbDieta))
        f.descripcion = CmbDieta->currentText();
    if (eligeAlgo(*ChTur, *CmbTur))
        f.turno = CmbTur->currentText();
    if (eligeAlgo(*ChEsce, *Cmbesce))
        f.escenario = Cmbesce->currentData().toLongLong();
    return f;
}

// The order matters: the remaining shares are worked out from the guardados_ that the first call
// has just replaced.
void FrmViajes::CmdVer_Click()
{
    Cargar_Viajes_Guardados();
    Calcular_Restante();
}

void FrmViajes::Cargar_Viajes_Guardados()
{
    try {
        // Declared inside the try, so it is destroyed before the handler shows its message.
        const ui::WaitCursor cursor;
        listas_ = leerListas(core::conexion());
        guardados_ = leerViajes(core::conexion(), filtro());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Viajes_Guardados"));
        // After a failed reading the list is emptied, so trips from an earlier filter do not
        // remain on screen as if they matched the present one.
        guardados_.clear();
    }
    // This runs before anything is drawn, because the grid, its totals and the group summaries
    // take their figures from these same objects.
    for (Viaje& v : guardados_)
        calcularComoHoy(v, listas_);
    mostrarGuardados();
}

void FrmViajes::mostrarGuardados()
{
    // the user's grouping outlives the columns being made again
    QVector<int> agrupadas;
    // Positions are kept, not pointers, which would refer to the old columns.
    for (const ui::Columna* c : Report->groupOrder())
        agrupadas << c->itemIndex();
    armarColumnas(*Report, columnasGuardados());
    for (int item : agrupadas)
        Report->addGroupColumn(Report->column(item));
    Report->setTreeColumn(Report->column(col_guardados::Fecha));
    int hijo = 0;
    double total = 0;
    for (int i = 0; i < guardados_.size(); ++i) {
        const Viaje& v = guardados_[i];
        const RecetaPlan* receta = listas_.receta(v.idReceta);
        // A ration that is not in listas_ comes back as null; the trip is still listed, without a
        // dry matter value.
        agregarViaje(*Report, viajeGuardado(v, i + 1, hijo, receta ? receta->msReal : std::nullopt));
        // Reading record i here relies on one top-level record having been added per trip, in the
        // order of guardados_.
        Report->records().at(i)->setExpanded(ChExp->isChecked());
        total += v.kg;
    }
    // The footer under the ids is the number of trips, not a sum. Trips of 1200, 800 and 500 kg
    // give 3 here and 2500 under the kilograms.
    Report->column(col_guardados::Id)->setFooterText(textoKg(double(guardados_.size())));
    Report->column(col_guardados::Id)->setFooterAlignment(Qt::AlignRight);
    Report->column(col_guardados::Kg)->setFooterText(textoKg(total));
    Report->column(col_guardados::Kg)->setFooterAlignment(Qt::AlignRight);
    Report->populate();
    nombresEnteros(*Report, col_guardados::Receta);
    // The redraw drops the selection, so the chosen trip and the buttons that depend on it are
    // reset too. A caller that selects rows again has to call Click() afterwards, as mover() does.
    Viaje_Seleccionado = 0;
    for (QPushButton* b : {cmdborrar, CmdModificar, CmdReut})
        b->setEnabled(false);
}

// The pointer leads into guardados_ and is good until that vector is changed or replaced. An id
// that is not listed gives null.
const Viaje* FrmViajes::guardado(qint64 id) const
{
    const auto v = std::find_if(guardados_.begin(), guardados_.end(), [id](const Viaje& x) { return x.id == id; });
    return v == guardados_.end() ? nullptr : &*v;
}

// The kilograms come from guardados_ and not from the cells' text; a record whose id is not found
// there adds nothing to the count or the sum.
QString FrmViajes::resumenDeGrupo(const QVector<const ui::Registro*>& registros) const
{
    int viajes = 0;
    double kg = 0;
    for (const ui::Registro* r : registros)
        if (const Viaje* v = guardado(r->item(col_guardados::Id)->value().toLongLong())) {
            ++viajes;
            kg += v->kg;
        }
    return resumenViajes(viajes, kg);
}

void FrmViajes::ChExp_Click()
{
    // This changes the records already listed; later loads pick the setting up in
    // mostrarGuardados.
    for (int i = 0; i < Report->records().count(); ++i)
        Report->records().at(i)->setExpanded(ChExp->isChecked());
    Report->populate();
}

// Several rows can be selected, but Viaje_Seleccionado holds one id. The last selected row decides
// it, unless a selected group row ends the search earlier: with trips 12 and 15 selected in that
// order, the result is 15. A child row, or a row without a record, gives 0 and disables the
// buttons.
void FrmViajes::Click()
{
    bool alguna = false;
    for (const std::shared_ptr<ui::Fila>& fila : Report->rows()) {
        if (!fila->isSelected())
            continue;
        alguna = true;
        const ui::Registro* r = fila->record();
        Viaje_Seleccionado = r && !r->parent() ? r->item(col_guardados::Id)->value().toLongLong() : 0;
        if (fila->isGroupRow())
            break;
    }
    // With no row selected, the earlier choice and the state of the buttons stand.
    if (!alguna)
        return;
    for (QPushButton* b : {cmdborrar, CmdModificar, CmdReut})
        b->setEnabled(Viaje_Seleccionado != 0);
}

// Ids come in the order of the grid's rows, which grouping can make different from guardados_.
// Group rows without a record and the child rows of a trip are left out.
QVector<qint64> FrmViajes::idsSeleccionados() const
{
    QVector<qint64> ids;
    for (const std::shared_ptr<ui::Fila>& fila : Report->rows()) {
        const ui::Registro* r = fila->record();
        if (fila->isSelected() && r && !r->parent())
            ids << r->item(col_guardados::Id)->value().toLongLong();
    }
    return ids;
}

void FrmViajes::cmdborrar_Click()
{
    const QVector<qint64> ids = idsSeleccionados();
    // The empty check comes first, so the question is not asked when there is nothing to delete.
    // The deletion covers the whole selection, not just Viaje_Seleccionado.
    if (ids.isEmpty() || !dialogs().askYesNo(QStringLiteral("Desea eliminar los registros seleccionados"), QStringLiteral("Eliminar")))
        return;
    try {
        const ui::WaitCursor cursor;
        eliminarViajes(core::conexion(), ids);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("cmdBorrar_Click"));
        return;
    }
    // Reading again also refreshes the remaining shares, which the deleted trips no longer take
    // part in.
    CmdVer_Click();
}

void FrmViajes::CmdUp_Click()
{
    mover(-1);
}

void FrmViajes::CmdDown_Click()
{
    mover(1);
}

// The user's order is stored at once, so that a reload or a closing keeps it.
void FrmViajes::mover(int paso)
{
    const QVector<qint64> seleccion = idsSeleccionados();
    if (seleccion.isEmpty())
        return;
    // The full list goes to moverViajes in its stored order, not in the order the grid's grouping
    // shows.
    QVector<qint64> ids;
    for (const Viaje& v : guardados_)
        ids << v.id;
    const QVector<qint64> movidos = moverViajes(ids, QSet<qint64>(seleccion.begin(), seleccion.end()), paso);
    // An unchanged order needs neither a write nor a redraw.
    if (movidos == ids)
        return;
    try {
        // Stored before guardados_ is touched, so on a failure the window keeps showing the order
        // it had.
        guardarOrden(core::conexion(), movidos);
    } catch (const AppError& e) {
        kErrores.show(e, paso > 0 ? QStringLiteral("CmdDown_Click") : QStringLiteral("CmdUp_Click"));
        return;
    }
    QVector<Viaje> ordenados;
    // Built in a separate vector because guardado() is still searching guardados_. The dereference
    // relies on moverViajes returning the same ids it was given, merely rearranged.
    for (qint64 id : movidos)
        ordenados << *guardado(id);
    guardados_ = ordenados;
    mostrarGuardados();
    // The rows were made anew, so the moved trips are found by id and selected again; the user can
    // then press the arrow repeatedly to carry them further.
    for (const std::shared_ptr<ui::Fila>& fila : Report->rows())
        if (fila->record() && !fila->record()->parent() && seleccion.contains(fila->record()->item(col_guardados::Id)->value().toLongLong()))
            fila->setSelected(true);
    // mostrarGuardados reset the chosen trip and disabled the buttons; this restores both from the
    // new selection.
    Click();
}

void FrmViajes::Calcular_Restante()
{
    armarColumnas(*ReportF, columnasRestantes());
    // The trips in enEspera_ count while the editor panel is visible; otherwise the shares come
    // from the saved trips alone.
    for (const Restante& r : restantes(guardados_, FrViajes->isVisible() ? enEspera_ : QVector<Viaje>{})) {
        ui::Registro* fila = ReportF->records().add();
        fila->addItems({r.idRodeo, r.nombre, r.escenario, r.porc});
        // The item holds the number itself, and the caption changes just the way it is shown.
        // Index 3 is the place of porc in the addItems call above.
        fila->item(3)->setCaption(dosDecimales(r.porc));
        fila->item(3)->setAlignment(Qt::AlignRight);
    }
    // This method runs on each reload, so the grouping is cleared first to end with the scenario
    // as the single group column.
    ReportF->clearGroupOrder();
    ReportF->addGroupColumn(ReportF->column(col_restantes::Escenario));
    ReportF->populate();
    nombresEnteros(*ReportF, col_restantes::Nombre);
}

// Nothing is calculated here: Calcular_Restante fills the panel's grid even while the panel is
// hidden.
void FrmViajes::PushButton1_Click()
{
    frFalt->show();
    frFalt->raise();
}

}  // namespace forrax::trips
