// The trip editor of the planner: its lists, the load calculation as the user ticks and
// types, and composing, saving and changing trips.
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/FiltrosTeclado.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/BotonItem.h"
#include "platform/ui/grid/CambioValor.h"
#include "platform/ui/grid/ReportGrid.h"
#include "trips/FrmViajes.h"
#include "trips/GrillaViajes.h"
#include "trips/LlenarGrilla.h"
#include "trips/NombresEnListas.h"
#include "trips/GuardarViajes.h"

namespace forrax::trips {

namespace {

// Shared by the catch blocks of cargarListas and cmdgrabar_Click, which hand it the caught error
// together with the name of the routine that failed.
const ui::WindowErrors kErrores(QStringLiteral("FrmViajes"));

// Wraps contenido in a titled box and gives it the spare height; the abajo widgets go in a row
// below, pushed to the left by the trailing stretch. Both are reparented to the box, so
// armarEditor can create them without a parent and Qt still destroys them with the box.
QGroupBox* marco(const QString& titulo, QWidget* parent, QWidget* contenido, QVector<QWidget*> abajo = {})
{
    auto* m = new QGroupBox(titulo, parent);
    contenido->setParent(m);
    auto* capa = new QVBoxLayout(m);
    capa->addWidget(contenido, 1);
    auto* fila = new QHBoxLayout;
    for (QWidget* w : abajo) {
        w->setParent(m);
        fila->addWidget(w);
    }
    fila->addStretch();
    capa->addLayout(fila);
    return m;
}

// Records of a list in the order the user sees them.
QVector<ui::Registro*> mostrados(const ui::ReportGrid& grilla)
{
    // Rows without a record are skipped, and so are child records, such as the herd names under a
    // leftover, because they are lines to read and not choices to tick.
    QVector<ui::Registro*> r;
    for (const std::shared_ptr<ui::Fila>& f : grilla.rows())
        if (f->record() && !f->record()->parent())
            r << f->record();
    return r;
}

// Column 0 carries the tick box in the lists this is used on. The display order matters to the
// callers: editor() takes the first ticked ration, and Calcular_Kg_Viaje matches its results to
// the ticked herds by position.
QVector<ui::Registro*> tildados(const ui::ReportGrid& grilla)
{
    QVector<ui::Registro*> r;
    for (ui::Registro* x : mostrados(grilla))
        if (x->item(0)->isChecked())
            r << x;
    return r;
}

// Reads the text of the cell with the default decimal mark, unlike tecleado, which fixes the
// point. An empty result means no number could be read, which stays distinct from a typed 0.
std::optional<double> numero(const ui::Registro* r, int item)
{
    return core::leerNumeroTecleado(r->item(item)->text());
}

// A share or kilograms typed into a cell of the editor: "." is the decimal point there,
// whatever the locale.
std::optional<double> tecleado(const ui::CambioValor& cambio)
{
    return core::leerNumeroTecleado(cambio.newValue.toString(), core::MarcaTecleada::PuntoDecimal);
}

// Tells the user why a share was refused, when there is something to tell.
void avisar(const PorcentajeLeido& porc)
{
    if (porc.noEsNumero)
        core::avisarSoloNumeros();
    else if (!porc.motivo.isEmpty())
        dialogs().warning(porc.motivo, {});
}

// Setting cancel on the grid's own change object is what turns the typed value away, so the caller
// has to return right after this and leave the record as it was.
void rechazar(ui::CambioValor& cambio, const PorcentajeLeido& porc)
{
    avisar(porc);
    cambio.cancel = true;
}

// What was typed into a share or kilograms cell, refused with the number boxes' message
// when it is no number.
PorcentajeLeido leido(const std::optional<double>& valor, const std::function<PorcentajeLeido(double)>& regla)
{
    // The rule runs only when there is a number, so the rules need no case for missing input;
    // without one, noEsNumero makes avisar choose the numbers-only message.
    return valor ? regla(*valor) : PorcentajeLeido{.noEsNumero = true};
}

// Adds a record whose first cell holds both the id and the tick box, the layout that editor() and
// cargarViaje count on. The caller runs populate() once all records are in.
void agregarTildable(ui::ReportGrid& grilla, const QVector<QVariant>& celdas, bool tildado)
{
    ui::Registro* r = grilla.records().add();
    r->addItems(celdas);
    r->item(0)->setHasCheckBox(true);
    r->item(0)->setChecked(tildado);
}

// Shows only the ticked records of a list unless the box asks for all.
void filtrarTildados(ui::ReportGrid& grilla, bool todos)
{
    for (int i = 0; i < grilla.records().count(); ++i) {
        ui::Registro* r = grilla.records().at(i);
        r->setVisible(todos || r->item(0)->isChecked());
    }
    grilla.populate();
}

}  // namespace

// Creates and lays out the widgets without connecting or filling them: conectarEditor wires the
// signals, cargarListas fills the lists to choose from and mostrarEnEspera fills ReportV.
void FrmViajes::armarEditor()
{
    FrViajes = new QGroupBox(this);
    ReportV = new ui::ReportGrid;
    FrRegistrar = marco(QStringLiteral("Viajes a registrar"), FrViajes, ReportV);
    ReportSB = new ui::ReportGrid;
    CmdSobrantes = new QPushButton(QStringLiteral("Sobrantes"));
    auto* sobrantes = marco(QStringLiteral("Sobrantes"), FrViajes, ReportSB, {CmdSobrantes});
    ReportC = new ui::ReportGrid;
    CmdCor = new QPushButton(QStringLiteral("Rodeos"));
    ChRo = new QCheckBox(QStringLiteral("Rodeos"));
    ChRo->setChecked(true);
    auto* rodeos = marco(QStringLiteral("Rodeos"), FrViajes, ReportC, {CmdCor, ChRo});
    ReportR = new ui::ReportGrid;
    CmdRecetas = new QPushButton(QStringLiteral("Recetas"));
    ChRe = new QCheckBox(QStringLiteral("Recetas"));
    ChRe->setChecked(true);
    auto* recetas = marco(QStringLiteral("Recetas"), FrViajes, ReportR, {CmdRecetas, ChRe});
    ReportOP = new ui::ReportGrid;
    CmdOp = new QPushButton(QStringLiteral("Operarios"));
    auto* operarios = marco(QStringLiteral("Operarios"), FrViajes, ReportOP, {CmdOp});

    auto* carga = new QGroupBox(QStringLiteral("Filtros de Carga"), FrViajes);
    DT = new QDateEdit(carga);
    DT->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DT->setCalendarPopup(true);
    CmbEscenario = new QComboBox(carga);
    CmdES = new QPushButton(QStringLiteral("..."), carga);
    auto* escenario = new QHBoxLayout;
    escenario->addWidget(CmbEscenario, 1);
    escenario->addWidget(CmdES);
    auto* cargaCapa = new QFormLayout(carga);
    cargaCapa->addRow(QStringLiteral("Fecha:"), DT);
    cargaCapa->addRow(QStringLiteral("Escenario:"), escenario);

    auto* datos = new QGroupBox(QStringLiteral("Datos Resultantes"), FrViajes);
    CmbTurno = new QComboBox(datos);
    CmdTur = new QPushButton(QStringLiteral("..."), datos);
    DtHora = new QTimeEdit(datos);
    DtHora->setDisplayFormat(QStringLiteral("HH:mm"));
    CmdInsert = new QPushButton(QStringLiteral("Insertar Registro"), datos);
    TxTtot = new QLineEdit(datos);
    // The total is a result: Calcular_Kg_Viaje writes it, and the user changes it through the
    // ticks and shares.
    TxTtot->setReadOnly(true);
    TxTtot->setAlignment(Qt::AlignRight);
    auto* turno = new QHBoxLayout;
    turno->addWidget(CmbTurno, 1);
    turno->addWidget(CmdTur);
    auto* datosCapa = new QFormLayout(datos);
    datosCapa->addRow(QStringLiteral("Turno:"), turno);
    datosCapa->addRow(QStringLiteral("Inicio:"), DtHora);
    datosCapa->addRow(QStringLiteral("Kg Totales del viaje:"), TxTtot);
    datosCapa->addRow(CmdInsert);

    cmdgrabar = new QPushButton(QStringLiteral("Grabar"), FrViajes);
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), FrViajes);
    CmdRest1 = new QPushButton(QStringLiteral("Restante"), FrViajes);

    auto* rejilla = new QGridLayout;
    rejilla->addWidget(recetas, 0, 0);
    rejilla->addWidget(rodeos, 0, 1);
    rejilla->addWidget(carga, 1, 0);
    rejilla->addWidget(sobrantes, 1, 1);
    rejilla->addWidget(datos, 2, 0);
    rejilla->addWidget(operarios, 2, 1);
    // The rations and herds to choose from take the height the screen has to spare.
    rejilla->setRowStretch(0, 1);
    // On a small screen the lists scroll inside the editor, which keeps the planner's
    // size; its buttons stay in sight below them.
    auto* listas = new QWidget;
    auto* capaListas = new QVBoxLayout(listas);
    capaListas->setContentsMargins({});
    // Spare height is shared 1 to 3, so 400 spare pixels go roughly 100 to the waiting trips and
    // 300 to the lists below. When abrirEditor hides FrRegistrar, the lists take all of it.
    capaListas->addWidget(FrRegistrar, 1);
    capaListas->addLayout(rejilla, 3);
    auto* desplazable = new QScrollArea(FrViajes);
    desplazable->setFrameShape(QFrame::NoFrame);
    // Lets the lists grow with the scroll area; without it they would stay at their preferred size
    // and the stretch factors would have no spare height to share.
    desplazable->setWidgetResizable(true);
    desplazable->setWidget(listas);
    auto* capa = new QVBoxLayout(FrViajes);
    capa->addWidget(desplazable, 1);
    capa->addLayout(ui::filaBotones({CmdRest1}, {cmdgrabar, cmdcancelar}));
    // Stays hidden until abrirEditor shows it.
    FrViajes->hide();
}

void FrmViajes::conectarEditor()
{
    connect(ReportC, &ui::ReportGrid::itemChecked, this,
            [this](ui::Fila* fila, ui::Columna*, ui::Item*) { ReportC_ItemCheck(fila->record()); });
    // valueChanging comes while the typed value can still be altered or cancelled through cambio,
    // which is why it is passed by reference.
    connect(ReportC, &ui::ReportGrid::valueChanging, this,
            [this](ui::Fila* fila, ui::Columna* columna, ui::Item*, ui::CambioValor& cambio) {
                ReportC_ValueChanging(fila, columna, cambio);
            });
    // The kilograms are worked out at valueChanged, once the accepted share is in its cell. During
    // valueChanging, numero would still read the previous one.
    connect(ReportC, &ui::ReportGrid::valueChanged, this, &FrmViajes::Calcular_Kg_Viaje);
    connect(ReportR, &ui::ReportGrid::itemChecked, this,
            [this](ui::Fila* fila, ui::Columna*, ui::Item*) { ReportR_ItemCheck(fila->record()); });
    connect(ReportSB, &ui::ReportGrid::valueChanging, this,
            [this](ui::Fila* fila, ui::Columna* columna, ui::Item*, ui::CambioValor& cambio) {
                ReportSB_ValueChanging(fila, columna, cambio);
            });
    connect(ReportV, &ui::ReportGrid::itemButtonClicked, this,
            [this](ui::Fila* fila, ui::Columna*, ui::Item*, int) { ReportV_ItemButtonClick(fila); });
    // This signal also fires when code changes the combo, so cargarListas and cargarViaje block it
    // while they refill or select.
    connect(CmbEscenario, &QComboBox::currentIndexChanged, this, &FrmViajes::Cambiar_Escenario);
    // clicked comes from the user's own action and not from setChecked, so ticking these boxes in
    // code does not filter the lists.
    connect(ChRe, &QCheckBox::clicked, this, &FrmViajes::ChRe_Click);
    connect(ChRo, &QCheckBox::clicked, this, &FrmViajes::ChRo_Click);
    connect(CmdInsert, &QPushButton::clicked, this, &FrmViajes::CmdInsert_Click);
    connect(cmdgrabar, &QPushButton::clicked, this, &FrmViajes::cmdgrabar_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, &FrmViajes::cmdcancelar_Click);
    connect(CmdRest1, &QPushButton::clicked, this, &FrmViajes::PushButton1_Click);
    // The lambdas here ask editores() at each press and not at connection time, so an editor
    // registered later is still found.
    connect(CmdRecetas, &QPushButton::clicked, this, [this] { abrirEditorExterno(editores().recetas); });
    connect(CmdCor, &QPushButton::clicked, this, [this] { abrirEditorExterno(editores().rodeos); });
    connect(CmdSobrantes, &QPushButton::clicked, this, [this] { abrirEditorExterno(editores().sobrantes); });
    connect(CmdOp, &QPushButton::clicked, this, [this] { abrirEditorExterno(editores().operarios); });
    connect(CmdTur, &QPushButton::clicked, this, [this] { abrirEditorExterno(editores().turnos); });
    connect(CmdES, &QPushButton::clicked, this, [this] { abrirEditorExterno(editores().escenarios); });
}

// The lists come back from the farm as the editor left it; putting back what was ticked
// works the trip's kilograms out again from the new heads, readings and ration lines.
// The saved trips are listed again too: saving a herd's distribution can add, merge and
// delete trips, and a list that still showed them could be changed or sent.
void FrmViajes::abrirEditorExterno(const std::function<void(QWidget*)>& editor)
{
    // Calling an empty std::function throws std::bad_function_call; with this test a button that
    // has no editor registered does nothing.
    if (!editor)
        return;
    editor(this);
    CmdVer_Click();
    cargarListas(true);
}

// --- the editor's lists ---

void FrmViajes::cargarListas(bool conservar)
{
    // Taken before the lists are read again, because editor() looks the ticked ids up in listas_
    // and the refills below discard the ticks. Without conservar an empty EditorViaje stands in
    // and nothing is put back.
    const EditorViaje marcado = conservar ? editor() : EditorViaje{};
    try {
        const ui::WaitCursor cursor;
        // If the reading throws, the assignment does not happen: listas_ keeps its earlier
        // contents, the error is shown and the lists are refilled from those.
        listas_ = leerListas(core::conexion());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Rodeo"));
    }
    // Without the blocker, clear() would run Cambiar_Escenario with no item selected:
    // currentData() is then empty, toLongLong() gives 0, and Id_Escenario would be lost before the
    // selection is restored below.
    const QSignalBlocker bloqueo(CmbEscenario);
    const QString turno = CmbTurno->currentText();
    CmbEscenario->clear();
    for (const Opcion& o : listas_.escenarios)
        CmbEscenario->addItem(o.nombre, o.id);
    CmbEscenario->setPlaceholderText(listas_.escenarios.isEmpty() ? QStringLiteral("No existen Escenarios") : QString());
    CmbEscenario->setCurrentIndex(CmbEscenario->findData(Id_Escenario));
    // findData gives -1 for a scenario that is no longer listed, which leaves the combo without a
    // selection. Id_Escenario has to follow before llenarRodeos, which works out its cells from
    // it.
    if (CmbEscenario->currentIndex() < 0)
        Id_Escenario = 0;
    CmbTurno->clear();
    for (const Opcion& o : listas_.turnos)
        CmbTurno->addItem(o.nombre, o.id);
    // The shift is found again by its text, which is also how a trip holds it; a name that is gone
    // gives -1 and leaves none selected.
    CmbTurno->setCurrentIndex(CmbTurno->findText(turno));
    llenarRecetas();
    llenarRodeos();
    llenarSobrantes();
    llenarOperarios();
    if (!conservar)
        return;
    Viaje v;  // no date: the editor keeps its own
    // What was ticked is rebuilt as a Viaje so that cargarViaje can do the restoring. An id that
    // is missing from the new lists matches no record there and drops out of the trip.
    v.idReceta = marcado.receta ? marcado.receta->id : 0;
    // A ticked herd without a readable share comes back with a share of 0, as the leftovers do
    // below.
    for (const RodeoEditor& r : marcado.rodeos)
        v.descargas << DescargaViaje{.idRodeo = r.descarga.idRodeo, .porc = r.porc.value_or(0), .orden = r.descarga.orden};
    for (const SobranteEditor& s : marcado.sobrantes)
        v.sobrantes << SobranteViaje{.idAlimento = s.sobrante.idAlimento, .porc = s.porc.value_or(0)};
    v.operarios = marcado.operarios;
    cargarViaje(v);
}

// Fills from listas_ without reading the database, like the other llenar methods, and leaves every
// ration unticked.
void FrmViajes::llenarRecetas()
{
    armarColumnas(*ReportR, columnasRecetas());
    ReportR->setTreeColumn(ReportR->column(col_recetas::Nombre));
    for (const RecetaPlan& r : listas_.recetas) {
        agregarViaje(*ReportR, recetaEnLista(r));
        // agregarViaje appends the ration together with its lines, so the last record is the one
        // just added, and it gets the tick box here.
        ReportR->records().at(ReportR->records().count() - 1)->item(col_recetas::Id)->setHasCheckBox(true);
    }
    ReportR->populate();
    nombresEnteros(*ReportR, col_recetas::Nombre);
}

// The per-head and total cells depend on Id_Escenario, so it must be set beforehand; cargarViaje
// calls this again after taking over a trip's scenario. Share and kilograms start empty.
void FrmViajes::llenarRodeos()
{
    armarColumnas(*ReportC, columnasRodeos());
    ReportC->setTreeColumn(ReportC->column(col_rodeos::Nombre));  // the tick box stands alone in its cell
    for (const RodeoPlan& r : listas_.rodeos)
        agregarTildable(*ReportC, {r.id, r.nombre, r.cabezas, textoKgCab(r, Id_Escenario), QString(),
                                   textoTotal(r, Id_Escenario), QString(), r.prioridad},
                        false);
    // The list sorts on the order column, which starts with the herd's priority and is overwritten
    // by cargarViaje for the herds of a trip. Old sort columns are cleared so that a refill sorts
    // by this one alone.
    ReportC->clearSortOrder();
    ReportC->addSortColumn(ReportC->column(col_rodeos::Orden));
    ReportC->populate();
    nombresEnteros(*ReportC, col_rodeos::Nombre);
}

// Leftovers come unticked with an empty share; the herds they come from hang below as child
// records.
void FrmViajes::llenarSobrantes()
{
    armarColumnas(*ReportSB, columnasSobrantes());
    ReportSB->setTreeColumn(ReportSB->column(col_sobrantes::Nombre));
    for (const SobrantePlan& s : listas_.sobrantes) {
        agregarTildable(*ReportSB, {s.id, s.nombre, QString(), dosDecimales(s.ms)}, false);
        ui::Registro* r = ReportSB->records().at(ReportSB->records().count() - 1);
        // The first cell is left empty so that the herd's name falls in the name column.
        for (const QString& rodeo : s.rodeos)
            r->children().add()->addItems({QString(), rodeo});
    }
    ReportSB->populate();
    nombresEnteros(*ReportSB, col_sobrantes::Nombre);
}

// Operators start ticked, unlike the other lists: a new trip takes them all unless the user
// unticks some, and cargarViaje sets the ticks to those of the trip it loads.
void FrmViajes::llenarOperarios()
{
    armarColumnas(*ReportOP, columnasOperarios());
    ReportOP->setTreeColumn(ReportOP->column(col_operarios::Nombre));
    for (const OperarioViaje& o : listas_.operarios)
        agregarTildable(*ReportOP, {o.idUsuario, o.nombre}, true);
    ReportOP->populate();
    nombresEnteros(*ReportOP, col_operarios::Nombre);
}

// Only what is shown changes, so there is no need to work the load out again.
void FrmViajes::ChRe_Click()
{
    filtrarTildados(*ReportR, ChRe->isChecked());
}

void FrmViajes::ChRo_Click()
{
    filtrarTildados(*ReportC, ChRo->isChecked());
}

// --- the load calculation ---

EditorViaje FrmViajes::editor() const
{
    // A snapshot of what the screen holds, used by the calculation, by componer and by
    // cargarListas to keep the ticks. The scenario's id comes from Id_Escenario, not from the
    // combo, so it can stand even when the combo has nothing selected.
    EditorViaje e{.fecha = DT->date(), .hora = DtHora->time(), .turno = CmbTurno->currentText(),
                  .idEscenario = Id_Escenario, .escenario = CmbEscenario->currentText()};
    // ReportR_ItemCheck keeps a single ration ticked, so the first one is the choice.
    const QVector<ui::Registro*> receta = tildados(*ReportR);
    if (!receta.isEmpty())
        if (const RecetaPlan* r = listas_.receta(receta.front()->item(col_recetas::Id)->value().toLongLong()))
            e.receta = recetaEditor(*r);
    // Heads and readings come from listas_ through the id; the share and the unloading order come
    // from the cells, where the user or cargarViaje put them.
    for (const ui::Registro* r : tildados(*ReportC))
        if (const RodeoPlan* p = listas_.rodeo(r->item(col_rodeos::Id)->value().toString()))
            e.rodeos << rodeoEditor(*p, Id_Escenario, numero(r, col_rodeos::Porc), r->item(col_rodeos::Orden)->value().toInt());
    // Leftovers are taken from their cells alone. An unreadable dry matter counts as 0, while an
    // unreadable share stays empty for the code that composes the trip to judge.
    for (const ui::Registro* r : tildados(*ReportSB))
        e.sobrantes << SobranteEditor{SobranteViaje{.idAlimento = r->item(col_sobrantes::Id)->value().toLongLong(),
                                                    .nombre = r->item(col_sobrantes::Nombre)->text(),
                                                    .ms = core::leerNumeroTecleado(r->item(col_sobrantes::Ms)->text()).value_or(0)},
                                      numero(r, col_sobrantes::Porc)};
    for (const ui::Registro* r : tildados(*ReportOP))
        e.operarios << OperarioViaje{r->item(0)->value().toLongLong(), r->item(1)->text()};
    return e;
}

// Works the whole load out again from the ticks on screen, so it can be called after any change
// without knowing what changed.
void FrmViajes::Calcular_Kg_Viaje()
{
    const EditorViaje e = editor();
    QVector<RodeoCarga> rodeos;
    for (const RodeoEditor& r : e.rodeos)
        rodeos << RodeoCarga{r.descarga.cabezas, r.kgCab, r.porc};
    // No ration ticked and a ration without msReal both reach the calculation as an empty value.
    const std::optional<Carga> carga = calcularCarga(e.receta ? e.receta->msReal : std::nullopt, rodeos);
    // Nothing has been written at this point, so after the warning the cells and totals keep their
    // earlier figures.
    if (!carga) {
        dialogs().warning(kMensajeCalculo, {});
        return;
    }
    const QVector<ui::Registro*> marcados = tildados(*ReportC);
    // Results and rows match by position: editor() walked the same tildados order, and the rows
    // were filled from the listas_ it looks the herds up in. Sorting or repopulating in between
    // would put kilograms on the wrong herd.
    for (int i = 0; i < marcados.size() && i < carga->kgPorRodeo.size(); ++i)
        marcados[i]->item(col_rodeos::Kg)->setValue(textoKg(carga->kgPorRodeo[i]));
    TxTtot->setText(textoKg(carga->kg));
    ReportC->column(col_rodeos::Cabezas)->setFooterText(textoKg(double(carga->cabezas)));
    ReportC->column(col_rodeos::Porc)->setFooterText(textoSumaPorc(carga->porc));
    ReportC->populate();
}

// Updates the two cells that depend on the scenario in place instead of refilling the list, so the
// ticks and shares already entered survive. With nothing selected, Id_Escenario becomes 0.
void FrmViajes::Cambiar_Escenario()
{
    Id_Escenario = CmbEscenario->currentData().toLongLong();
    for (int i = 0; i < ReportC->records().count(); ++i) {
        ui::Registro* r = ReportC->records().at(i);
        if (const RodeoPlan* p = listas_.rodeo(r->item(col_rodeos::Id)->value().toString())) {
            r->item(col_rodeos::KgCab)->setValue(textoKgCab(*p, Id_Escenario));
            r->item(col_rodeos::Total)->setValue(textoTotal(*p, Id_Escenario));
        }
    }
    Calcular_Kg_Viaje();
}

void FrmViajes::ReportC_ItemCheck(ui::Registro* r)
{
    // The grid has already changed the tick when this runs, so this is the new state.
    const bool tildando = r->item(col_rodeos::Id)->isChecked();
    const RodeoPlan* p = listas_.rodeo(r->item(col_rodeos::Id)->value().toString());
    if (p && pidePorcentaje(tildando, RodeoCarga{p->cabezas, p->kgCabEn(Id_Escenario), numero(r, col_rodeos::Porc)})) {
        const PorcentajeLeido porc = porcentajeRespondido(
            dialogs().input(QStringLiteral("Ingrese el Porcentaje a descargar de la receta"), QStringLiteral("Porcentaje de Receta")));
        // No share means a refused or abandoned answer. The tick is taken back, which returns the
        // trip to what it was, so the load is not worked out again; avisar stays silent if there
        // is no reason to give.
        if (!porc.porc) {
            avisar(porc);
            r->item(col_rodeos::Id)->setChecked(false);
            ReportC->populate();
            return;
        }
        r->item(col_rodeos::Porc)->setValue(dosDecimales(*porc.porc));
    }
    Calcular_Kg_Viaje();
}

// Share and kilograms can be typed and the other columns are refused. The share is what the trip
// keeps: typed kilograms are turned into one, and Calcular_Kg_Viaje then derives the kilograms
// from the share cell.
void FrmViajes::ReportC_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio)
{
    ui::Registro* r = fila->record();
    const RodeoPlan* p = r ? listas_.rodeo(r->item(col_rodeos::Id)->value().toString()) : nullptr;
    const int editada = columna->itemIndex();
    if (!p || (editada != col_rodeos::Porc && editada != col_rodeos::Kg)) {
        cambio.cancel = true;
        return;
    }
    const RodeoCarga rodeo{p->cabezas, p->kgCabEn(Id_Escenario), numero(r, col_rodeos::Porc)};
    // The ration's value matters only to turn kilograms into a share, so the editor is not read
    // for a typed share.
    const std::optional<double> msRacion = editada == col_rodeos::Kg ? msDeLaReceta() : std::nullopt;
    const PorcentajeLeido porc = leido(tecleado(cambio), [&](double valor) {
        return editada == col_rodeos::Porc ? porcentajeEnRango(valor) : porcentajePorKg(rodeo, msRacion, valor);
    });
    if (!porc.porc) {
        rechazar(cambio, porc);
        return;
    }
    // A typed share goes back through newValue, since the grid is about to store that cell; for
    // typed kilograms the share is another cell and is set directly. Because dosDecimales formats
    // it, the kilograms worked out again can differ slightly from those typed.
    if (editada == col_rodeos::Porc)
        cambio.newValue = dosDecimales(*porc.porc);
    else
        r->item(col_rodeos::Porc)->setValue(dosDecimales(*porc.porc));
    // Typing a figure puts the herd in the trip. The tick has to be set before valueChanged,
    // because the calculation reads ticked herds only.
    r->item(col_rodeos::Id)->setChecked(true);
}

// Makes the tick boxes work as a single choice by ticking the clicked record and clearing the
// rest. Clicking the ration already chosen therefore leaves it ticked.
void FrmViajes::ReportR_ItemCheck(ui::Registro* r)
{
    for (int i = 0; i < ReportR->records().count(); ++i)
        ReportR->records().at(i)->item(col_recetas::Id)->setChecked(ReportR->records().at(i) == r);
    ReportR->populate();
    Calcular_Kg_Viaje();
}

// Child lines and other columns pass without being changed or cancelled here. No calculation
// follows, because the leftovers' shares do not enter calcularCarga.
void FrmViajes::ReportSB_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio)
{
    ui::Registro* r = fila->record();
    if (!r || r->parent() || columna->itemIndex() != col_sobrantes::Porc)
        return;
    const PorcentajeLeido porc = leido(tecleado(cambio), porcentajeEnRango);
    if (!porc.porc) {
        rechazar(cambio, porc);
        return;
    }
    cambio.newValue = dosDecimales(*porc.porc);
    r->item(col_sobrantes::Id)->setChecked(true);
}

// --- composing and saving ---

void FrmViajes::abrirEditor(const QString& modo)
{
    // Common start of the three modes: lists read afresh, nothing waiting and no trip under edit.
    // It resets viajeEnEdicion_ and the ticks, so whatever belongs to a saved trip must be put in
    // after this call.
    Modo = modo;
    viajeEnEdicion_ = 0;
    FrViajes->show();
    // The waiting list serves only when adding; in the other modes cmdgrabar_Click composes the
    // trip straight from the ticks.
    FrRegistrar->setVisible(modo == kAgregar);
    CmdInsert->setVisible(modo == kAgregar);
    DT->setDate(QDate::currentDate());
    cargarListas(false);
    enEspera_.clear();
    mostrarEnEspera();
    // Set by hand because no calculation has run on the fresh lists yet.
    TxTtot->setText(QStringLiteral("0"));
}

void FrmViajes::cmdagregar_Click()
{
    abrirEditor(kAgregar);
    Calcular_Restante();
}

void FrmViajes::CmdModificar_Click()
{
    abrirGuardado(kModificar);
}

// viajeEnEdicion_ stays 0 in this mode, so cmdgrabar_Click adds a new trip and the one it was
// copied from still counts towards the herds' shares.
void FrmViajes::CmdReut_Click()
{
    abrirGuardado(kReutilizar);
}

// The trip chosen when the button is pressed is the one the editor holds: "Grabar"
// changes it (or adds its copy) whatever is chosen in the list meanwhile.
void FrmViajes::abrirGuardado(const QString& modo)
{
    const Viaje* v = guardado(Viaje_Seleccionado);
    if (!v)
        return;
    // Works on a copy, since the unloading order is replaced next and the trip in the saved list
    // must keep its own.
    Viaje viaje = *v;
    for (DescargaViaje& d : viaje.descargas)
        d.orden = d.ordenGuardado;
    abrirEditor(modo);
    // Has to come after abrirEditor, which sets it to 0.
    if (modo == kModificar)
        viajeEnEdicion_ = viaje.id;
    cargarViaje(viaje);
}

// Ticks in the editor what the trip holds and shows its load.
void FrmViajes::cargarViaje(const Viaje& v)
{
    if (v.fecha.isValid()) {
        DT->setDate(v.fecha);
        DtHora->setTime(v.hora);
        CmbTurno->setCurrentIndex(CmbTurno->findText(v.turno));
        Id_Escenario = v.idEscenario;
        // Unblocked, the change would run Cambiar_Escenario before the ticks are in, and a
        // scenario missing from the combo would reset the Id_Escenario just taken from the trip.
        const QSignalBlocker bloqueo(CmbEscenario);
        CmbEscenario->setCurrentIndex(CmbEscenario->findData(v.idEscenario));
        // Refills with the figures of the trip's scenario. It must precede the ticking below,
        // because new records come unticked.
        llenarRodeos();
    }
    for (int i = 0; i < ReportR->records().count(); ++i) {
        ui::Item* item = ReportR->records().at(i)->item(col_recetas::Id);
        item->setChecked(item->value().toLongLong() == v.idReceta);
    }
    // the trip's herds show in its unloading order, the others at their own
    for (const DescargaViaje& d : v.descargas)
        for (int i = 0; i < ReportC->records().count(); ++i) {
            ui::Registro* r = ReportC->records().at(i);
            if (r->item(col_rodeos::Id)->value().toString() != d.idRodeo)
                continue;
            r->item(col_rodeos::Id)->setChecked(true);
            r->item(col_rodeos::Porc)->setValue(dosDecimales(d.porc));
            r->item(col_rodeos::Orden)->setValue(d.orden);
        }
    for (const SobranteViaje& s : v.sobrantes)
        for (int i = 0; i < ReportSB->records().count(); ++i) {
            ui::Registro* r = ReportSB->records().at(i);
            if (r->item(col_sobrantes::Id)->value().toLongLong() == s.idAlimento) {
                r->item(col_sobrantes::Id)->setChecked(true);
                r->item(col_sobrantes::Porc)->setValue(dosDecimales(s.porc));
            }
        }
    // Ticks are set both ways here, because llenarOperarios leaves all operators ticked and those
    // not in the trip have to be cleared.
    for (int i = 0; i < ReportOP->records().count(); ++i) {
        ui::Item* item = ReportOP->records().at(i)->item(0);
        item->setChecked(std::any_of(v.operarios.begin(), v.operarios.end(),
                                     [item](const OperarioViaje& o) { return o.idUsuario == item->value().toLongLong(); }));
    }
    // Filtering comes after the ticks are set, since it decides by them what to hide; it also
    // repopulates the lists, so the calculation at the end reads the rows in their new order.
    filtrarTildados(*ReportR, ChRe->isChecked());
    filtrarTildados(*ReportC, ChRo->isChecked());
    ReportSB->populate();
    ReportOP->populate();
    Calcular_Kg_Viaje();
}

std::optional<double> FrmViajes::msDeLaReceta() const
{
    const EditorViaje e = editor();
    return e.receta ? e.receta->msReal : std::nullopt;
}

// A trip that takes a herd above 100 % of its share can be planned, once the user has
// been told and goes on: a second feeding of the day is planned that way.
std::optional<Viaje> FrmViajes::componer()
{
    // Writes nothing. An empty result means the trip could not be composed or the user declined;
    // the user has already been told or asked, so the callers simply stop.
    ViajeCompuesto c = componerViaje(editor());
    if (!c.viaje) {
        dialogs().warning(c.motivo, {});
        return std::nullopt;
    }
    // The trip being changed is left out of the saved ones, or its old load would count beside the
    // new one: a herd going from 60 % to 70 % would seem to get 130 %. With viajeEnEdicion_ at 0
    // all saved trips count.
    QVector<Viaje> antes;
    for (const Viaje& v : guardados_)
        if (v.id != viajeEnEdicion_ || viajeEnEdicion_ == 0)
            antes << v;
    const QVector<Restante> demas = excedidos(antes, enEspera_, *c.viaje);
    if (!demas.isEmpty() && !dialogs().askYesNo(preguntaExcedidos(demas), kTituloExcedidos))
        return std::nullopt;
    return c.viaje;
}

void FrmViajes::CmdInsert_Click()
{
    const std::optional<Viaje> v = componer();
    if (!v)
        return;
    // The trip waits in memory until "Grabar". The ticks stay as they are, so a similar trip can
    // be composed from them.
    enEspera_ << *v;
    mostrarEnEspera();
    Calcular_Restante();
}

// Rebuilds the grid in the order of enEspera_, so that a record's index is also its trip's
// position; ReportV_ItemButtonClick removes by that index.
void FrmViajes::mostrarEnEspera()
{
    armarColumnas(*ReportV, columnasEspera());
    ReportV->setTreeColumn(ReportV->column(col_espera::Fecha));
    for (const Viaje& v : enEspera_) {
        agregarViaje(*ReportV, viajeEnEspera(v));
        ReportV->records().at(ReportV->records().count() - 1)->item(col_espera::Quitar)->addButton(ui::BotonItem{1, 1});
    }
    ReportV->populate();
    nombresEnteros(*ReportV, col_espera::Receta);
}

void FrmViajes::ReportV_ItemButtonClick(ui::Fila* fila)
{
    const ui::Registro* r = fila->record();
    if (!r || r->parent())
        return;
    // Only top-level records stand for a trip, hence the test above for child lines. The list is
    // shown again at once so that the remaining indexes match enEspera_.
    enEspera_.removeAt(r->index());
    mostrarEnEspera();
    Calcular_Restante();
}

void FrmViajes::cmdgrabar_Click()
{
    // When adding, what gets saved is the waiting list; a trip ticked but not inserted is not part
    // of it. The other modes replace this list with the one trip composed from the ticks.
    QVector<Viaje> viajes = enEspera_;
    if (Modo != kAgregar) {
        const std::optional<Viaje> v = componer();
        if (!v)
            return;
        viajes = {*v};
    } else if (viajes.isEmpty()) {
        dialogs().warning(QStringLiteral("Debe ingresar viajes a la grilla ''Viajes a registrar'' antes de grabar"), {});
        return;
    }
    const bool modificar = Modo == kModificar;
    // asked before anything is written: no transaction waits on the user
    if (!dialogs().askYesNo(modificar ? QStringLiteral("Desea modificar el viaje") : QStringLiteral("Desea Agregar los viajes ingresados"),
                            modificar ? QStringLiteral("Modificar") : QStringLiteral("Agregar")))
        return;
    try {
        const ui::WaitCursor cursor;
        if (modificar) {
            // The composed trip is given the id kept since the editor was opened, so the change
            // goes to that trip whatever is selected in the list now.
            viajes.front().id = viajeEnEdicion_;
            modificarViaje(core::conexion(), viajes.front());
        } else {
            agregarViajes(core::conexion(), viajes);
        }
    } catch (const AppError& e) {
        // On failure the editor stays open with its ticks and waiting trips, so the user can try
        // again without entering them anew.
        kErrores.show(e, QStringLiteral("cmdgrabar_Click"));
        return;
    }
    // Reached only after the writing succeeded; the filters and the list of trips are then
    // refreshed to take in what was saved.
    enEspera_.clear();
    FrViajes->hide();
    cargarFiltros();
    CmdVer_Click();
}

void FrmViajes::cmdcancelar_Click()
{
    FrViajes->hide();
    Calcular_Restante();
}

}  // namespace forrax::trips
