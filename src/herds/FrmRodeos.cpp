/*
 * Runs the herd window: a list grouped by activity beside a stack with the record panel and the
 * trips panel. Selecting a row copies it into the boxes and Id fields, and its readings and
 * distribution are loaded after that. `Modo` is the state the handlers share: empty while
 * browsing, set while adding or modifying, when the list is locked and CmdGrabar_Click gathers the
 * boxes into one RodeoEditado, checks it and stores it. Heads and priority typed in the list skip
 * that mode and are written at once. The constructor just builds and connects; Form_Load brings
 * the data.
 */
#include "herds/FrmRodeos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "core/FiltroTeclasWidget.h"
#include "core/FiltrosTeclado.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "herds/FilaSiguiente.h"
#include "herds/FrmAgregar.h"
#include "herds/FrmRodeosGrillas.h"
#include "herds/GrillaRodeos.h"
#include "herds/Rodeos.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/SalidaConCambios.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"
#include "production/CabezasOrdene.h"
#include "production/EnvioProduccion.h"
#include "util/frmBack.h"

namespace forrax::herds {

using namespace frm_rodeos;

// The widgets must exist before they are connected, so armarVentana goes first. A non-empty Modo
// means a record is open for editing, which is what makes closing ask.
FrmRodeos::FrmRodeos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmRodeos"));
    setWindowTitle(QStringLiteral("Rodeos"));
    armarVentana();
    conectar();
    conectarViajes();
    resize(1200, 750);
    ui::sinBotonPorDefecto(this);
    ui::preguntarAlCerrar(this, [this] { return !Modo.isEmpty(); });
}

namespace {

// A combo with the small button beside it that opens the editor of its list. The combo
// asks for the width of its longest choice, which the list may change.
QHBoxLayout* conEditor(QComboBox* combo, QPushButton* boton)
{
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* fila = new QHBoxLayout;
    fila->addWidget(combo, 1);
    fila->addWidget(boton);
    return fila;
}

}  // namespace

// FR is created without a parent; adding the returned panel to the stack gives it one, and with it
// an owner. The controls inside are children of FR or of its group boxes, so they go with it.
QWidget* FrmRodeos::armarRegistro()
{
    FR = new QGroupBox;
    TxtId = new QLineEdit(FR);
    core::aplicarSoloNumeros(TxtId);
    TxtDes = new QLineEdit(FR);
    CmbCat = new QComboBox(FR);
    CmbAct = new QComboBox(FR);
    CmbCorral = new QComboBox(FR);
    CmdCat = new QPushButton(QStringLiteral("..."), FR);
    CmdAct = new QPushButton(QStringLiteral("..."), FR);
    CmdCorral = new QPushButton(QStringLiteral("..."), FR);
    TxtCab = new QLineEdit(FR);
    // No herd has fewer than 0 heads: a minus is refused as it is typed, before the
    // distribution reckons with it.
    core::aplicarFiltroTeclas(TxtCab, [](int codigo) {
        if (codigo != '-')
            return core::Solo_Numeros(codigo);
        dialogs().info(QString::fromUtf8(kCabezasFueraDeRango), {});
        return 0;
    });
    txtProd = new QSpinBox(FR);
    // A stored priority out of range shows as it is, and the save says so.
    txtProd->setRange(0, 32767);
    TxtConsu = new QLineEdit(FR);
    ChLec = new QCheckBox(QStringLiteral("Produce Leche"), FR);
    ChEnt = new QCheckBox(QStringLiteral("Entrega Leche"), FR);
    auto* datos = new QFormLayout;
    datos->addRow(QStringLiteral("Id Rodeo:"), TxtId);
    datos->addRow(QStringLiteral("Nombre del R.:"), TxtDes);
    datos->addRow(QStringLiteral("Categoria:"), conEditor(CmbCat, CmdCat));
    datos->addRow(QStringLiteral("Actividad:"), conEditor(CmbAct, CmdAct));
    datos->addRow(QStringLiteral("Corral:"), conEditor(CmbCorral, CmdCorral));
    datos->addRow(QStringLiteral("Cabezas:"), TxtCab);
    datos->addRow(QStringLiteral("Prioridad:"), txtProd);
    datos->addRow(QStringLiteral("ID al Importar:"), TxtConsu);
    datos->addRow(ChLec, ChEnt);
    cmdEsce = new QPushButton(QStringLiteral("Escenarios"), FR);
    cMDtURNOS = new QPushButton(QStringLiteral("Turnos"), FR);
    auto* lecturas = new QGroupBox(QStringLiteral("Lectura de Comederos"), FR);
    ReportA = new ui::ReportGrid(lecturas);
    (new QVBoxLayout(lecturas))->addWidget(ReportA);
    auto* dist = new QGroupBox(QStringLiteral("Distribucion para el rodeo seleccionado"), FR);
    ReportDist = new ui::ReportGrid(dist);
    (new QVBoxLayout(dist))->addWidget(ReportDist);
    auto* registro = new QVBoxLayout(FR);
    registro->addLayout(datos);
    registro->addLayout(ui::filaBotones({}, {cmdEsce, cMDtURNOS}));
    registro->addWidget(lecturas, 1);
    registro->addWidget(dist, 2);
    return FR;
}

void FrmRodeos::armarVentana()
{
    FrHac = new QGroupBox(this);
    Report = new ui::ReportGrid(FrHac);
    CmdVer = new QPushButton(QStringLiteral("Cargar"), FrHac);
    PushButton1 = new QPushButton(QStringLiteral("Viajes"), FrHac);
    CmdSincro = new QPushButton(QStringLiteral("Sincronizar Cabezas"), FrHac);
    auto* lista = new QVBoxLayout(FrHac);
    lista->addWidget(Report, 1);
    lista->addLayout(ui::filaBotones({PushButton1, CmdSincro}, {CmdVer}));

    derecha_ = new QStackedWidget(this);
    derecha_->addWidget(armarRegistro());
    // The trips panel has to be built before it is added to the stack, and before the loop below
    // that styles ReportVia with the other grids.
    armarViajes();
    derecha_->addWidget(FrViajes);

    cmdagregar = new QPushButton(QStringLiteral("Agregar"), this);
    cmdborrar = new QPushButton(QStringLiteral("Eliminar"), this);
    CmdModificar = new QPushButton(QStringLiteral("Modificar"), this);
    CmdReut = new QPushButton(QStringLiteral("Reutilizar"), this);
    cmdgrabar = new QPushButton(QStringLiteral("Grabar"), this);
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    // The record's panel gets the width it asks for, the list what is left: as much as its
    // columns and captions ask, once the window opens at the size it asks for.
    auto* paneles = new QHBoxLayout;
    paneles->addWidget(FrHac, 1);
    paneles->addWidget(derecha_);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(paneles, 1);
    capa->addLayout(ui::filaBotones({cmdagregar, cmdborrar, CmdModificar, CmdReut, cmdgrabar, cmdcancelar},
                                    {CmdImprimir, cmdsalir}));

    const QVector<QIcon> iconos{style()->standardIcon(QStyle::SP_TrashIcon),
                                style()->standardIcon(QStyle::SP_FileIcon)};
    for (ui::ReportGrid* g : {Report, ReportA, ReportDist, ReportVia}) {
        g->applyStandardLook();
        g->setIcons(iconos);
    }
    // ReportVia is left out: this loop opens just the herd list, the readings and the distribution
    // for editing.
    for (ui::ReportGrid* g : {Report, ReportA, ReportDist})
        g->setAllowEdit(true);
    Report->setMultipleSelection(true);
    // Changing a row's scenario or ration, or removing a row, settles before the readings follow.
    T1 = new QTimer(this);
    // Starting a running QTimer restarts its wait, so changes less than 100 ms apart end in one
    // timeout instead of one each.
    T1->setSingleShot(true);
    T1->setInterval(100);
}

// Opens a list editor modally and then calls `recargar`, whether the user saved or cancelled, so
// the window follows the stored list. The inner block destroys the editor before the reload.
// `Editor` must take a parent widget and offer Form_Load(tabla), as FrmAgregar and its subclasses
// do.
template <typename Editor>
void FrmRodeos::abrirEditor(const QString& tabla, void (FrmRodeos::*recargar)())
{
    {
        Editor editor(this);
        editor.Form_Load(tabla);
        editor.exec();
    }
    (this->*recargar)();
}

void FrmRodeos::conectar()
{
    connect(CmdVer, &QPushButton::clicked, this, &FrmRodeos::Cargar_Datos);
    connect(CmdSincro, &QPushButton::clicked, this, &FrmRodeos::CmdSincro_Click);
    connect(Report, &ui::ReportGrid::selectionChanged, this, &FrmRodeos::mostrarSeleccionado);
    connect(Report, &ui::ReportGrid::rowDoubleClicked, this, &FrmRodeos::CmdModificar_Click);
    connect(Report, &ui::ReportGrid::editStarted, this,
            [this](ui::Fila*, ui::Columna* columna, ui::Item*) { ColumnaActual = columna->index(); });
    connect(Report, &ui::ReportGrid::keyReleased, this,
            [this](int tecla, Qt::KeyboardModifiers) { Report_KeyUp(tecla); });
    connect(Report, &ui::ReportGrid::valueChanging, this,
            [this](ui::Fila* f, ui::Columna* c, ui::Item*, ui::CambioValor& v) { Report_ValueChanging(f, c, v); });
    connect(ReportA, &ui::ReportGrid::valueChanging, this,
            [this](ui::Fila* f, ui::Columna* c, ui::Item*, ui::CambioValor& v) { ReportA_ValueChanging(f, c, v); });
    connect(ReportA, &ui::ReportGrid::itemButtonClicked, this,
            [this](ui::Fila* f, ui::Columna* c, ui::Item*, int) { ReportA_ItemButtonClick(f, c); });
    connect(ReportDist, &ui::ReportGrid::valueChanging, this,
            [this](ui::Fila* f, ui::Columna* c, ui::Item*, ui::CambioValor& v) { ReportDist_ValueChanging(f, c, v); });
    connect(ReportDist, &ui::ReportGrid::itemButtonClicked, this,
            [this](ui::Fila* f, ui::Columna* c, ui::Item*, int) { ReportDist_ItemButtonClick(f, c); });
    connect(T1, &QTimer::timeout, this, &FrmRodeos::T1_Timer);
    // Qt emits activated for the user's choices and not for setCurrentIndex, so code that moves a
    // combo has to set the matching Id field itself, as Mostrar_Rodeo does.
    connect(CmbCat, &QComboBox::activated, this, [this] { IdCategoria = CmbCat->currentData().toInt(); });
    connect(CmbAct, &QComboBox::activated, this, [this] {
        // The activity is set before the pens are loaded because Cargar_Corral filters by
        // IdActividad.
        IdActividad = CmbAct->currentData().toInt();
        Cargar_Corral();
    });
    connect(CmbCorral, &QComboBox::activated, this, [this] { IdCorral = CmbCorral->currentData().toInt(); });
    // textEdited fires for typing and not for setText, so showing a stored herd does not
    // recalculate its distribution.
    connect(TxtCab, &QLineEdit::textEdited, this, &FrmRodeos::Calcular_Distribucion);
    connect(TxtConsu, &QLineEdit::editingFinished, this, [this] { TxtConsu->setText(TxtConsu->text().toUpper()); });
    // A herd can deliver milk only if it produces it: each click on ChLec clears ChEnt and enables
    // it just when production is ticked. setChecked does not emit clicked, so Mostrar_Rodeo can
    // restore both boxes from the row without ChEnt being cleared.
    connect(ChLec, &QCheckBox::clicked, this, [this](bool produce) {
        ChEnt->setChecked(false);
        ChEnt->setEnabled(produce);
    });
    connect(CmdCat, &QPushButton::clicked, this, [this] {
        abrirEditor<FrmCategorias>(QStringLiteral("categorias_Hacienda"), &FrmRodeos::Cargar_Categorias);
    });
    connect(CmdAct, &QPushButton::clicked, this,
            [this] { abrirEditor<FrmAgregar>(QStringLiteral("actividad"), &FrmRodeos::Cargar_Actividad); });
    connect(CmdCorral, &QPushButton::clicked, this,
            [this] { abrirEditor<FrmCorrales>(QStringLiteral("Corral"), &FrmRodeos::Cargar_Corral); });
    connect(cmdEsce, &QPushButton::clicked, this,
            [this] { abrirEditor<FrmAgregar>(QStringLiteral("escenarios"), &FrmRodeos::Cargar_Escenarios); });
    connect(cMDtURNOS, &QPushButton::clicked, this,
            [this] { abrirEditor<FrmAgregar>(QStringLiteral("turnos"), &FrmRodeos::Cargar_Distribucion); });
    connect(cmdagregar, &QPushButton::clicked, this, &FrmRodeos::cmdAgregar_Click);
    connect(CmdModificar, &QPushButton::clicked, this, &FrmRodeos::CmdModificar_Click);
    connect(CmdReut, &QPushButton::clicked, this, &FrmRodeos::CmdReut_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, &FrmRodeos::cmdcancelar_Click);
    connect(cmdborrar, &QPushButton::clicked, this, &FrmRodeos::cmdBorrar_Click);
    connect(cmdgrabar, &QPushButton::clicked, this, &FrmRodeos::CmdGrabar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmRodeos::CmdImprimir_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QWidget::close);
}

// Puts the window back to browsing on the record panel, whatever state it was left in. Stopping T1
// drops a timeout still pending from before. The buttons are set last, after the loads, so that a
// selection reported while the grid fills does not decide their state.
void FrmRodeos::Form_Load()
{
    Modo.clear();
    editando(false);
    derecha_->setCurrentWidget(FR);
    T1->stop();
    Cargar_Categorias();
    Cargar_Actividad();
    Cargar_Datos();
    botones(true, false, false, false);
}

// Used in three combinations: (true, false, false, false) with no herd shown, (true, false, true,
// true) with one shown, and (false, true, true, false) while editing. Printing follows `agregar`,
// and Reutilizar follows `modificarYEliminar`.
void FrmRodeos::botones(bool agregar, bool grabar, bool cancelar, bool modificarYEliminar)
{
    cmdagregar->setEnabled(agregar);
    CmdImprimir->setEnabled(agregar);
    cmdgrabar->setEnabled(grabar);
    cmdcancelar->setEnabled(cancelar);
    CmdModificar->setEnabled(modificarYEliminar);
    CmdReut->setEnabled(modificarYEliminar);
    cmdborrar->setEnabled(modificarYEliminar);
}

// Locks the list while the record is open, so that the selection cannot move and overwrite the
// boxes being typed in.
void FrmRodeos::editando(bool si)
{
    FrHac->setEnabled(!si);
    for (QWidget* w :
         std::initializer_list<QWidget*>{TxtId, TxtDes, CmbCat, CmdCat, CmbAct, CmdAct, CmbCorral, CmdCorral, TxtCab,
                                         txtProd, TxtConsu, ChLec, ChEnt, cmdEsce, cMDtURNOS, ReportA, ReportDist})
        w->setEnabled(si);
    // The loop has just enabled ChEnt with the rest; this takes it back when the herd produces no
    // milk.
    ChEnt->setEnabled(si && ChLec->isChecked());
}

void FrmRodeos::Cargar_Datos()
{
    // The id cat, id act and id corr columns carry the keys Mostrar_Rodeo copies into the Id
    // fields. The values added per herd below follow the order of this list, so a new column has
    // to be placed in both.
    armarColumnas(*Report, {{col_rodeos::Id, "ID", 30},
                            {col_rodeos::Nombre, "Nombre del Rodeo", 100},
                            {col_rodeos::Categoria, "Categoria", 100},
                            {col_rodeos::Actividad, "Actividad", 100, false, false, false},
                            {col_rodeos::Corral, "Corral", 100},
                            {col_rodeos::Cabezas, "Cabezas Actuales", 50, true, true},
                            {col_rodeos::Prioridad, "Prioridad de Descarga", 30, true, true},
                            {col_rodeos::Codigo, "Codigo para exportar", 50, false, true, false},
                            {col_rodeos::Produce, "Produce", 40, false, false, false},
                            {col_rodeos::Entrega, "Entrega", 40, false, false, false},
                            {col_rodeos::IdCat, "id cat", 0, false, true, false},
                            {col_rodeos::IdAct, "id act", 0, false, true, false},
                            {col_rodeos::IdCorr, "id corr", 0, false, true, false}});
    // If the read fails this stays empty, and after the error is shown the list is rebuilt with no
    // herds.
    QVector<RodeoListado> rodeos;
    try {
        const ui::WaitCursor cursor;
        rodeos = herds::Cargar_Datos(core::conexion());
    } catch (const AppError& e) {
        errores().show(e, QStringLiteral("Cargar_Datos"), QStringLiteral("Error en Cargar_Datos "));
    }
    const auto siNo = [](bool b) { return b ? QStringLiteral("SI") : QStringLiteral("NO"); };
    for (const RodeoListado& r : rodeos)
        Report->records().add()->addItems({r.id, r.descripcion, r.categoria, r.actividad, r.corral,
                                           core::formatoNumero(double(r.cabezas), 0), QString::number(r.prioridad),
                                           r.consumo, siNo(r.produceLeche), siNo(r.entrega), r.idCategoria,
                                           r.idActividad, r.idCorral});
    // Grouping by activity puts rows without a herd into the grid, which is why code that walks
    // selected rows tests isGroupRow before using the record.
    Report->addGroupColumn(Report->column(col_rodeos::Actividad), true);
    Report->populate();
}

// Leaves the combo with no choice and a prompt in its edit box. The combo is editable so that it
// can show text that is not among its items. The index is cleared before the text is set, because
// setCurrentIndex(-1) empties the edit box.
void FrmRodeos::llenarCombo(QComboBox* combo, const QVector<Opcion>& opciones, const QString& vacio)
{
    combo->clear();
    for (const Opcion& o : opciones)
        combo->addItem(o.descripcion, o.id);
    combo->setEditable(true);
    combo->setCurrentIndex(-1);
    combo->setEditText(opciones.isEmpty() ? vacio : QStringLiteral("Seleccione..."));
    // The text that says the list is empty is no choice: the box asks room for it too.
    combo->setMinimumContentsLength(int(combo->currentText().size()));
}

void FrmRodeos::Cargar_Categorias()
{
    llenarCombo(CmbCat, categorias(core::conexion()), QStringLiteral("No Existen Categorias"));
}

void FrmRodeos::Cargar_Actividad()
{
    llenarCombo(CmbAct, actividades(core::conexion()), QStringLiteral("No Existen Actividades"));
}

// Lists the pens for IdActividad, so that field must be up to date before the call.
void FrmRodeos::Cargar_Corral()
{
    llenarCombo(CmbCorral, corrales(core::conexion(), IdActividad),
                QStringLiteral("No Existen Corrales para esta Actividades"));
}

// Mostrar_Rodeo goes first because it sets IdRodeo and the other Id fields for the herd now
// selected. If just group rows are selected it returns false and the panel keeps what it had. The
// trips are read only while their panel is visible, and followed along with the selection then.
void FrmRodeos::mostrarSeleccionado()
{
    if (Report->records().count() == 0) {
        botones(true, false, false, false);
        return;
    }
    if (!Mostrar_Rodeo())
        return;
    Cargar_Escenarios();
    Cargar_Recetas();
    Cargar_Distribucion();
    if (FrViajes->isVisible())
        Cargar_Viajes(false);
}

// Enter moves the editing down the column, so that counts are typed row after row.
void FrmRodeos::Report_KeyUp(int tecla)
{
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
        editarFilaSiguiente(*Report, ColumnaActual, AlFinal::QuedaSeleccionada);
    // Runs for any released key, so moving through the list with the arrows refreshes the panel as
    // well, and after Enter it shows the row the selection went to.
    mostrarSeleccionado();
}

// Copies the first selected herd into the boxes; with several selected the others are ignored. The
// values come from the list's cells, not from the database. Returns false, changing nothing, when
// no herd row is selected. On success it also sets the buttons for browsing, so callers that start
// an edit call botones afterwards.
bool FrmRodeos::Mostrar_Rodeo()
{
    const ui::Registro* r = nullptr;
    for (const auto& fila : Report->selectedRows())
        if (!fila->isGroupRow()) {
            r = fila->record();
            break;
        }
    if (!r)
        return false;
    IdRodeo = r->item(col_rodeos::Id)->text();
    TxtId->setText(IdRodeo);
    TxtDes->setText(r->item(col_rodeos::Nombre)->text());
    IdCategoria = r->item(col_rodeos::IdCat)->value().toInt();
    IdActividad = r->item(col_rodeos::IdAct)->value().toInt();
    IdCorral = r->item(col_rodeos::IdCorr)->value().toInt();
    // findData gives -1 when the id is not in the combo. The text is set after the index, so the
    // herd's category name shows even then; activity and pen work the same way.
    CmbCat->setCurrentIndex(CmbCat->findData(IdCategoria));
    CmbCat->setEditText(r->item(col_rodeos::Categoria)->text());
    CmbAct->setCurrentIndex(CmbAct->findData(IdActividad));
    CmbAct->setEditText(r->item(col_rodeos::Actividad)->text());
    // Refills the pens for the activity just set. It has to come before the pen is chosen, since
    // refilling clears the choice.
    Cargar_Corral();
    CmbCorral->setCurrentIndex(CmbCorral->findData(IdCorral));
    CmbCorral->setEditText(r->item(col_rodeos::Corral)->text());
    TxtCab->setText(QString::number(qint64(numero(r, col_rodeos::Cabezas))));
    txtProd->setValue(r->item(col_rodeos::Prioridad)->text().toInt());
    TxtConsu->setText(r->item(col_rodeos::Codigo)->text());
    ChLec->setChecked(r->item(col_rodeos::Produce)->text() == QLatin1String("SI"));
    ChEnt->setChecked(r->item(col_rodeos::Entrega)->text() == QLatin1String("SI"));
    botones(true, false, true, true);
    return true;
}

// Gathers the boxes, both grids and the Id fields into the record to save. When modifying,
// idAnterior keeps the id the herd was loaded with: changing 12 to 15 in TxtId gives id "15" and
// idAnterior "12". When adding it is empty, even if IdRodeo still names the herd that was copied.
RodeoEditado FrmRodeos::rodeoEditado() const
{
    // Heads the box refuses read as -1, which no save takes.
    const auto cabezas = cabezasDelRegistro(TxtCab->text());
    return {.id = TxtId->text().trimmed(),
            .idAnterior = Modo == kAgregar ? QString() : IdRodeo,
            .idCategoria = IdCategoria,
            .descripcion = TxtDes->text(),
            .produceLeche = ChLec->isChecked(),
            .consumo = TxtConsu->text().toUpper(),
            .entrega = ChEnt->isChecked(),
            .cabezas = std::get_if<qint64>(&cabezas) ? std::get<qint64>(cabezas) : -1,
            .actividad = IdActividad,
            .corral = IdCorral,
            .prioridad = txtProd->value(),
            .lecturas = lecturas(),
            .distribucion = distribucion()};
}

// Checks a value typed in the list and writes it at once, outside the Modo cycle. A refusal, a
// herd no longer found or a failed write cancels the change, so the cell keeps its former value.
void FrmRodeos::Report_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio)
{
    const auto valor = valorDeLista(columna->itemIndex(), cambio.newValue.toString());
    if (const auto* rechazo = std::get_if<Rechazo>(&valor)) {
        avisar(*rechazo);
        cambio.cancel = true;
        return;
    }
    const QString id = fila->record()->item(col_rodeos::Id)->text();
    const qint64 n = std::get<qint64>(valor);
    // Whatever is not the priority column is saved as heads, so making a further column editable
    // needs its own case here.
    const bool prioridad = columna->itemIndex() == col_rodeos::Prioridad;
    try {
        if (!(prioridad ? guardarPrioridad(core::conexion(), id, n) : guardarCabezas(core::conexion(), id, n))) {
            dialogs().warning(QString::fromUtf8(kRodeoNoEncontrado), QString());
            cambio.cancel = true;
            return;
        }
        cambio.newValue = prioridad ? QString::number(n) : core::formatoNumero(double(n), 0);
    } catch (const AppError& e) {
        errores().show(e, QStringLiteral("Report_ValueChanging"), QString());
        cambio.cancel = true;
    }
}

// Empties the record for a new herd; it also runs after each herd added, to begin the next.
// Loading errors are shown, but the window still enters editing. The focus is set after editando
// because a disabled box cannot take it.
void FrmRodeos::cmdAgregar_Click()
{
    Modo = kAgregar;
    for (QLineEdit* t : {TxtId, TxtDes, TxtCab, TxtConsu})
        t->clear();
    ChLec->setChecked(false);
    ChEnt->setChecked(false);
    IdRodeo = QStringLiteral("0");
    IdCategoria = IdActividad = IdCorral = 0;
    try {
        Cargar_Categorias();
        Cargar_Actividad();
        CmbCorral->clear();
        Cargar_Escenarios();
        Cargar_Recetas();
        Inicializar_Distribucion();
        txtProd->setValue(int(prioridadPropuesta(core::conexion())));
    } catch (const AppError& e) {
        errores().show(e, QStringLiteral("cmdAgregar_Click"));
    }
    botones(false, true, true, false);
    editando(true);
    TxtId->setFocus();
}

// Reached from the button and from a double click in the list. With no herd row selected it
// returns before Modo is set. botones follows Mostrar_Rodeo, which has just set the buttons for
// browsing.
void FrmRodeos::CmdModificar_Click()
{
    if (!Mostrar_Rodeo())
        return;
    Cargar_Escenarios();
    Modo = kModificar;
    botones(false, true, true, false);
    editando(true);
}

// A new herd that starts as a copy of the selected one, its readings and trips included.
void FrmRodeos::CmdReut_Click()
{
    if (!Mostrar_Rodeo())
        return;
    // Only the id box is emptied; IdRodeo goes on naming the source herd. Setting kAgregar is what
    // makes rodeoEditado send no previous id, so the save adds a herd instead of changing the
    // source. The priority is proposed anew rather than copied.
    TxtId->clear();
    Modo = kAgregar;
    try {
        txtProd->setValue(int(prioridadPropuesta(core::conexion())));
    } catch (const AppError& e) {
        ui::WindowErrors(this).show(e, QStringLiteral("CmdReut_Click"));
    }
    botones(false, true, true, false);
    editando(true);
    TxtId->setFocus();
}

void FrmRodeos::CmdSincro_Click()
{
    // Three outcomes are kept until the waiting notice is gone: `envio` for a failed exchange with
    // the cloud, `error` for a failed count, and an empty `cabezas` without error when there was
    // no data to count from. Only the last two end the method early, and the list is reloaded just
    // when counts came back.
    std::optional<production::CabezasActualizadas> cabezas;
    std::optional<AppError> error;
    std::optional<AppError> envio;
    {
        // Milkings recorded at other sites come down first; a cloud out of reach leaves
        // the local ones, without a word.
        util::frmBack::Espera espera(QStringLiteral("Espere...Conectando con el servidor"));
        envio = production::Enviar_Produccion(true);
        espera.mensaje(QStringLiteral("Espere...Sincronizando con la ultima lectura de Cabezas"));
        try {
            const ui::WaitCursor cursor;
            cabezas = production::SincroCab(core::conexion(), [&espera](const QString& m) { espera.mensaje(m); });
        } catch (const AppError& e) {
            error = e;
        }
        if (cabezas) {
            espera.mensaje(QStringLiteral("Cargando Grilla... Espere"));
            Cargar_Datos();
        }
    }
    // The head counts are taken from the local milkings all the same.
    if (envio)
        errores().show(*envio, QStringLiteral("CmdSincro_Click"));
    if (error) {
        errores().show(*error, QStringLiteral("CmdSincro_Click"), QStringLiteral("Error en CmdSincro_Click "));
        return;
    }
    if (!cabezas) {
        dialogs().warning(QString::fromUtf8(production::kSinDatosCabezas), QString());
        return;
    }
    dialogs().info(QStringLiteral("Se sincronizaron correctamente con fecha de lectura ") + core::formatoFecha(cabezas->fecha) +
                       QStringLiteral(" los siguientes rodeos: ") + production::listaRodeos(*cabezas),
                   QString());
}

// Discards the edit by reading the selected row again. A cancelled addition thus goes back to the
// herd selected before it, as the list was locked meanwhile. botones runs before Mostrar_Rodeo,
// which turns Modificar and Eliminar on again if a herd is selected.
void FrmRodeos::cmdcancelar_Click()
{
    Modo.clear();
    botones(true, false, false, false);
    editando(false);
    if (Mostrar_Rodeo()) {
        Cargar_Escenarios();
        Cargar_Recetas();
        Cargar_Distribucion();
    }
}

void FrmRodeos::cmdBorrar_Click()
{
    if (!dialogs().askYesNo(QStringLiteral("Desea eliminar el registro actual"), QStringLiteral("Eliminar")))
        return;
    // Every selected herd goes, not only the one shown in the panel; group rows have no id and are
    // passed over. If the deletion fails, list and boxes stay as they were.
    QStringList ids;
    for (const auto& fila : Report->selectedRows())
        if (!fila->isGroupRow())
            ids << fila->record()->item(col_rodeos::Id)->text();
    try {
        const ui::WaitCursor cursor;
        eliminarRodeos(core::conexion(), ids);
    } catch (const AppError& e) {
        errores().show(e, QStringLiteral("cmdBorrar_Click"));
        return;
    }
    Cargar_Datos();
    for (QLineEdit* t : {TxtId, TxtDes, TxtCab, TxtConsu})
        t->clear();
}

void FrmRodeos::CmdGrabar_Click()
{
    // The record's own checks keep the title the program always gave them; the others name
    // what is saved.
    const QString titulo = QStringLiteral("Guardar Rodeo");
    // Read once, so the checks, the save and the reselection work with the same values. Each
    // return before the save leaves Modo set and the boxes open for correction.
    const RodeoEditado rodeo = rodeoEditado();
    if (const auto motivo = motivoDelRegistro(rodeo)) {
        dialogs().info(*motivo, QStringLiteral("Guardar Corral"));
        return;
    }
    // The heads are parsed again from the box because `rodeo` holds just -1 for refused text,
    // while this result brings the reason to show.
    const auto cabezas = cabezasDelRegistro(TxtCab->text());
    if (const auto* rechazo = std::get_if<Rechazo>(&cabezas)) {
        avisar(*rechazo, titulo);
        TxtCab->setFocus();
        return;
    }
    if (const auto motivo = motivoParaNoGuardar(rodeo)) {
        dialogs().info(*motivo, titulo);
        return;
    }
    const bool agregando = Modo == kAgregar;
    if (!dialogs().askYesNo(agregando ? QStringLiteral("Desea Agregar el Rodeo actual")
                                      : QStringLiteral("Desea modificar el Rodeo actual"),
                            agregando ? QStringLiteral("Agregar") : QStringLiteral("Modificar")))
        return;
    ResultadoGuardado resultado;
    try {
        const ui::WaitCursor cursor;
        resultado = guardarRodeo(core::conexion(), rodeo, QDate::currentDate());
    } catch (const AppError& e) {
        errores().show(e, QStringLiteral("CmdGrabar_Click"), QString());
        return;
    }
    // The save can itself refuse the record without throwing; the edit stays open, as it does
    // after an error.
    if (resultado.rechazo) {
        dialogs().warning(*resultado.rechazo, titulo);
        return;
    }
    // Taken from the saved record because the id may have been changed; the loop further down
    // looks for the row by this new id.
    IdRodeo = rodeo.id;
    Cargar_Datos();
    const bool confirmar = core::globales().empresa.Mostrar_Confirmacion == QLatin1String("Si");
    if (agregando) {
        if (confirmar)
            dialogs().info(QStringLiteral("El Corral se agregó correctamente"), QStringLiteral("Nuevo Corral"));
        // After an addition the window stays in adding mode with an empty record, ready for the
        // next herd.
        cmdAgregar_Click();
        return;
    }
    // Browsing is restored before the row is selected again, so that mostrarSeleccionado has the
    // last word on the buttons and leaves Modificar and Eliminar enabled.
    Modo.clear();
    botones(true, false, false, false);
    editando(false);
    // Cargar_Datos has rebuilt the rows, so the herd is found again by id. Rows without a record
    // are skipped.
    for (int i = 0; i < Report->rowCount(); ++i)
        if (Report->row(i)->record() && Report->row(i)->record()->item(col_rodeos::Id)->text() == IdRodeo)
            Report->row(i)->setSelected(true);
    // The herd as stored now: its readings, and its distribution with the trips each row
    // was saved to, so that the next save keeps those trips.
    mostrarSeleccionado();
    if (confirmar)
        dialogs().info(QStringLiteral("Corral Modificado correctamente"), QStringLiteral("Modificación de Corral"));
}

}  // namespace forrax::herds
