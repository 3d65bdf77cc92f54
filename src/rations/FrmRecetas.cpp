/*
 * Builds the ration window and drives its list and editor. Cargar_Recetas fills the list from the
 * database; Click or a row's open button copies a ration into the editor, and cmdgrabar_Click
 * checks, confirms and saves it, then reloads the list and selects it again. Modo says whether the
 * editor is adding or modifying and is empty when no edit is open, while Receta_Actual holds the
 * id of the ration loaded. Database errors are caught here and shown through kErrores.
 */
#include "rations/FrmRecetas.h"

#include <algorithm>

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ProgramVersion.h"
#include "core/FiltroTeclasWidget.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/SalidaConCambios.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"
#include "rations/GrillaRecetas.h"
#include "rations/ListaRecetas.h"
#include "rations/ReglasRecetas.h"

namespace forrax::rations {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmRecetas"));

// Each value is given twice to its BotonItem. The click handler ignores the button number and
// tells the two buttons apart by their column.
constexpr int kIconoBorrar = 1;
constexpr int kIconoAbrir = 2;

// Adds the row and then calls itself on the row's own children, so nested concentrates appear at
// the depth componentes gave them.
void agregarIngrediente(ui::ListaRegistros& lista, const FilaIngrediente& f, bool conBotones)
{
    ui::Registro* r = lista.add();
    for (const QString& texto : celdasIngrediente(f, conBotones))
        r->addItem(texto);
    for (int i : {col_lista::Fecha, col_lista::CalculaKgTc})
        r->item(i)->setAlignment(Qt::AlignRight);
    for (const FilaIngrediente& hijo : f.componentes)
        agregarIngrediente(r->children(), hijo, conBotones);
}

// Only a top-level record carrying the ration mark in its delete column counts. Ingredient rows
// have a parent and fail, which keeps the open, delete and select actions away from them. A null
// record gives false.
bool esRegistroDeReceta(const ui::Registro* r)
{
    return r && !r->parent() && r->item(col_lista::Borrar) &&
           r->item(col_lista::Borrar)->text() == QString::fromLatin1(kMarcaReceta);
}

}  // namespace

FrmRecetas::FrmRecetas(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmRecetas"));
    setWindowTitle(QStringLiteral("Recetas"));
    armarVentana();
    armarHistorial();
    conectar();
    resize(1100, 700);
    ui::sinBotonPorDefecto(this);
    // The condition is read when it is needed, not now. It goes by Modo alone, so an open editor
    // counts as pending even if nothing was typed.
    ui::preguntarAlCerrar(this, [this] { return !Modo.isEmpty(); });
}

// The window hides as it goes: the nominal box losing the focus then must not compute on
// a window half destroyed.
FrmRecetas::~FrmRecetas()
{
    TxtMs->disconnect(this);
}

void FrmRecetas::armarVentana()
{
    FrDiet = new QGroupBox(this);
    Report = new ui::ReportGrid(FrDiet);
    CmdVer = new QPushButton(QStringLiteral("Cargar"), FrDiet);
    auto* lista = new QVBoxLayout(FrDiet);
    lista->addWidget(Report, 1);
    lista->addWidget(CmdVer, 0, Qt::AlignRight);

    FrReceta = new QGroupBox(QStringLiteral("Datos de Receta Seleccionada"), this);
    TxtDes = new QLineEdit(FrReceta);
    DT = ui::nuevaFecha(FrReceta);
    ChMs = new QCheckBox(QStringLiteral("Recalcula KGTC"), FrReceta);
    // Hidden but still in use: its state is loaded, and saved with the ration, whether or not the
    // user ever reveals it with F5.
    ChMs->hide();
    TxtMs = new QLineEdit(FrReceta);
    core::aplicarSoloNumerosDecimal(TxtMs);
    TxtMsA = new QLineEdit(FrReceta);
    TxtMsA->setReadOnly(true);
    ChDelpro = new QCheckBox(QStringLiteral("Receta de Fosa (Delpro)"), FrReceta);
    auto* alimentos = new QGroupBox(QStringLiteral("Alimentos de la receta"), FrReceta);
    ReportA = new ui::ReportGrid(alimentos);
    PushButton1 = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QString(), alimentos);
    PushButton2 = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QString(), alimentos);
    CmdAdd = new QPushButton(QStringLiteral("Agregar Fila"), FrReceta);
    cmdgrabar = new QPushButton(QStringLiteral("Grabar"), FrReceta);
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), FrReceta);
    auto* flechas = new QVBoxLayout;
    flechas->addWidget(PushButton1);
    flechas->addWidget(PushButton2);
    flechas->addStretch();
    auto* grilla = new QHBoxLayout(alimentos);
    grilla->addWidget(ReportA, 1);
    grilla->addLayout(flechas);
    auto* datos = new QFormLayout;
    datos->addRow(QStringLiteral("Descripción:"), TxtDes);
    datos->addRow(QStringLiteral("Fecha:"), DT);
    datos->addRow(QStringLiteral("MS Nominal:"), TxtMs);
    datos->addRow(QStringLiteral("MS Actual:"), TxtMsA);
    auto* editor = new QVBoxLayout(FrReceta);
    editor->addLayout(datos);
    editor->addWidget(ChMs);
    editor->addWidget(ChDelpro);
    editor->addWidget(alimentos, 1);
    editor->addLayout(ui::filaBotones({CmdAdd}, {cmdgrabar, cmdcancelar}));
    // The editor starts hidden, and sizeHint relies on this explicit hide to know that its room
    // must be added.
    FrReceta->hide();

    cmdagregar = new QPushButton(QStringLiteral("Agregar"), this);
    cmdborrar = new QPushButton(QStringLiteral("Eliminar"), this);
    CmdModificar = new QPushButton(QStringLiteral("Modificar"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    CmdHistorial = new QPushButton(QStringLiteral("Historial de Recetas"), this);
    FrHistorial = new QGroupBox(this);
    paneles_ = new QHBoxLayout;
    paneles_->addWidget(FrDiet, 3);
    paneles_->addWidget(FrReceta, 3);
    paneles_->addWidget(FrHistorial, 3);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(paneles_, 1);
    capa->addLayout(ui::filaBotones({cmdagregar, cmdborrar, CmdModificar, CmdHistorial}, {CmdImprimir, cmdsalir}));

    const QVector<QIcon> iconos{style()->standardIcon(QStyle::SP_TrashIcon),
                                style()->standardIcon(QStyle::SP_DialogOpenButton),
                                style()->standardIcon(QStyle::SP_FileIcon)};
    for (ui::ReportGrid* g : {Report, ReportA}) {
        g->applyStandardLook();
        g->setIcons(iconos);
        g->setFooterVisible(true);
    }
    ReportA->setAllowEdit(true);
    ReportA->setMultipleSelection(true);
    // Needed for eventFilter to see the keys released in the name box.
    TxtDes->installEventFilter(this);
}

// While the editor is hidden the layout leaves it out, so its width plus one spacing is added, and
// its height only where it exceeds the list's. An editor of 500 by 600 beside a list 400 high,
// with a spacing of 6, adds 506 to the width and 200 to the height.
QSize FrmRecetas::sizeHint() const
{
    QSize tamano = QDialog::sizeHint();
    // isHidden tells an explicit hide from a child that is merely not on screen yet; isVisible
    // would be false for both before the window is shown.
    if (FrReceta->isHidden()) {
        const QSize editor = FrReceta->sizeHint();
        tamano.rwidth() += editor.width() + paneles_->spacing();
        tamano.rheight() += std::max(0, editor.height() - FrDiet->sizeHint().height());
    }
    return tamano;
}

void FrmRecetas::conectar()
{
    connect(CmdVer, &QPushButton::clicked, this, &FrmRecetas::Cargar_Recetas);
    connect(Report, &ui::ReportGrid::itemButtonClicked, this,
            [this](ui::Fila* fila, ui::Columna* columna, ui::Item*, int) { Report_ItemButtonClick(fila, columna); });
    // The change is passed on by reference, so the handler works on the grid's own CambioValor and
    // not on a copy.
    connect(ReportA, &ui::ReportGrid::valueChanging, this,
            [this](ui::Fila* fila, ui::Columna* columna, ui::Item*, ui::CambioValor& cambio) {
                ReportA_ValueChanging(fila, columna, cambio);
            });
    connect(ReportA, &ui::ReportGrid::itemButtonClicked, this,
            [this](ui::Fila* fila, ui::Columna* columna, ui::Item*, int) { ReportA_ItemButtonClick(fila, columna); });
    connect(CmdAdd, &QPushButton::clicked, this, &FrmRecetas::CmdAdd_Click);
    connect(PushButton1, &QPushButton::clicked, this, &FrmRecetas::PushButton1_Click);
    connect(PushButton2, &QPushButton::clicked, this, &FrmRecetas::PushButton2_Click);
    // clicked fires for the user's clicks but not for setChecked, so loading a ration or starting
    // a new one sets the box without running ChMs_Click.
    connect(ChMs, &QCheckBox::clicked, this, &FrmRecetas::ChMs_Click);
    // editingFinished comes with Return as well as with the loss of focus, so the handler can run
    // while the box still has the focus.
    connect(TxtMs, &QLineEdit::editingFinished, this, &FrmRecetas::TxtMs_LostFocus);
    connect(cmdagregar, &QPushButton::clicked, this, &FrmRecetas::cmdagregar_Click);
    connect(CmdModificar, &QPushButton::clicked, this, &FrmRecetas::CmdModificar_Click);
    connect(cmdgrabar, &QPushButton::clicked, this, &FrmRecetas::cmdgrabar_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, &FrmRecetas::cmdcancelar_Click);
    connect(cmdborrar, &QPushButton::clicked, this, &FrmRecetas::cmdborrar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmRecetas::CmdImprimir_Click);
    connect(CmdHistorial, &QPushButton::clicked, this, &FrmRecetas::CmdHistorial_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QWidget::close);
}

// The constructor does not call this, so whoever opens the window must do so before the list has
// anything to show.
void FrmRecetas::Form_Load()
{
    // The history range starts six months back. addMonths falls back to the last day of a shorter
    // month, so August 31 gives the end of February.
    DTdesde->setDate(QDate::currentDate().addMonths(-6));
    DThasta->setDate(QDate::currentDate());
    Cargar_Recetas();
    Setear_Reports();
    // Only the box's visibility depends on the company setting. Its value is still loaded and
    // saved while hidden, so modifying a ration keeps its flag.
    ChDelpro->setVisible(core::globales().empresa.Importar_Delpro);
    Receta_Actual = 0;
}

// Columns and records are both dropped first, so a reload does not duplicate them. The caller has
// to fill the grid again afterwards.
void FrmRecetas::armarColumnas(ui::ReportGrid& grilla, const QVector<ColumnaReceta>& columnas)
{
    grilla.clearColumns();
    grilla.clearRecords();
    for (const ColumnaReceta& c : columnas) {
        ui::Columna* columna = grilla.addColumn(c.item, c.caption, c.ancho, c.redimensionable);
        columna->setAlignment(c.derecha ? Qt::AlignRight : Qt::AlignLeft);
        columna->setEditable(c.editable);
        columna->setVisible(c.visible);
        columna->setFooterText(c.pie);
    }
}

// Adds to whatever the grid holds, so armarColumnas must have emptied it and made the columns
// first. The rows are built as records, and populate comes last, once the whole tree is in place.
void FrmRecetas::llenarLista(ui::ReportGrid& grilla, const QVector<RecetaListada>& recetas, bool conBotones)
{
    grilla.setTreeColumn(grilla.column(col_lista::Nombre));
    for (const RecetaListada& receta : recetas) {
        ui::Registro* r = grilla.records().add();
        for (const QString& texto : celdasReceta(receta, conBotones))
            r->addItem(texto);
        for (int i : {col_lista::Nombre, col_lista::Fecha, col_lista::CalculaKgTc})
            r->item(i)->setBold(true);
        if (conBotones) {
            r->item(col_lista::Borrar)->addButton(ui::BotonItem{kIconoBorrar, kIconoBorrar});
            r->item(col_lista::Abrir)->addButton(ui::BotonItem{kIconoAbrir, kIconoAbrir});
        }
        for (const FilaIngrediente& f : receta.lineas)
            agregarIngrediente(r->children(), f, conBotones);
    }
    grilla.populate();
}

// Rebuilds the grid from nothing, which also drops the selection; a caller that needs a ration
// selected must select it again. If the query throws, recetas stays empty and the list is shown
// with no rows.
void FrmRecetas::Cargar_Recetas()
{
    armarColumnas(*Report, columnasLista());
    QVector<RecetaListada> recetas;
    QVector<AppError> fallas;
    try {
        // Lives only inside the try block, so the wait cursor is already gone when an error box
        // opens.
        const ui::WaitCursor cursor;
        // The namespace is needed: without it the name would find this method, which hides the
        // free function.
        recetas = rations::Cargar_Recetas(core::conexion(), fallas);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Recetas"));
    }
    llenarLista(*Report, recetas, true);
    mostrarFallasPrecio(fallas);
}

// Shown over the whole list once it is loaded. Every failure reads the same (the message
// names no concentrate), so one box tells them all.
void FrmRecetas::mostrarFallasPrecio(const QVector<AppError>& fallas)
{
    if (!fallas.isEmpty())
        kErrores.show(fallas.first(), QStringLiteral("Buscar_Precio_C"), QString::fromLatin1(kProgramTitle));
}

// Loads the selected ration into the editor without showing it. With several selected, each is
// loaded in turn and the last one stays. With none, Tipo_Seleccion stays empty but Receta_Actual
// keeps its old id, so callers must test Tipo_Seleccion.
void FrmRecetas::Click()
{
    Tipo_Seleccion.clear();
    for (const std::shared_ptr<ui::Fila>& fila : Report->rows())
        if (fila->isSelected() && esRegistroDeReceta(fila->record())) {
            Tipo_Seleccion = QStringLiteral("dieta");
            cargarEnEditor(fila->record());
        }
}

// The id, name and date come from the list row; the mode, the parlour flag and the nominal dry
// matter are read from the database. The ingredient lines are fetched last, once those fields are
// filled.
void FrmRecetas::cargarEnEditor(ui::Registro* r)
{
    Receta_Actual = r->item(col_lista::Id)->text().toLongLong();
    CabeceraReceta cabecera;
    try {
        cabecera = leerCabecera(core::conexion(), Receta_Actual);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Click"));
    }
    ChMs->setChecked(cabecera.calculaKgTc);
    ChMs->setStyleSheet(cabecera.calculaKgTc ? QStringLiteral("color: rgb(0, 0, 255)") : QString());
    ChDelpro->setChecked(cabecera.delpro);
    TxtMs->setText(dosDecimales(cabecera.nominal));
    // A date text that cannot be read becomes today's date.
    DT->setDate(core::leerFecha(r->item(col_lista::Fecha)->text()).value_or(QDate::currentDate()));
    TxtDes->setText(r->item(col_lista::Nombre)->text());
    Buscar_Det(Receta_Actual);
}

// Works on the row whose button was pressed, whatever the selection is.
void FrmRecetas::Report_ItemButtonClick(ui::Fila* fila, ui::Columna* columna)
{
    ui::Registro* r = fila->record();
    if (!esRegistroDeReceta(r))
        return;
    if (columna->itemIndex() == col_lista::Abrir) {
        cargarEnEditor(r);
        Modo = kModificar;
        mostrarEditor(true);
        return;
    }
    // The tests run in order: the question is asked only in the delete column, the deletion runs
    // only after a yes, and the list reloads only if it succeeded.
    if (columna->itemIndex() == col_lista::Borrar &&
        dialogs().message(QStringLiteral("Desea eliminar la receta ") + r->item(col_lista::Nombre)->text(),
                          QStringLiteral("Eliminar"), MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes &&
        eliminar(r->item(col_lista::Id)->text().toLongLong()))
        Cargar_Recetas();
}

void FrmRecetas::mostrarEditor(bool visible)
{
    FrReceta->setVisible(visible);
    if (visible)
        TxtDes->setFocus();
}

void FrmRecetas::limpiarTextos()
{
    for (QLineEdit* caja : {TxtDes, TxtMs, TxtMsA, TxtRec})
        caja->clear();
}

// Receta_Actual may still hold the last ration loaded. That does no harm, because cmdgrabar_Click
// takes the id as 0 while Modo is kAgregar.
void FrmRecetas::cmdagregar_Click()
{
    Setear_Reports();
    Modo = kAgregar;
    // Must come before the zeros are written below, since it empties both dry matter boxes.
    limpiarTextos();
    DT->setDate(QDate::currentDate());
    TxtMs->setText(dosDecimales(0));
    ChMs->setChecked(true);
    ChDelpro->setChecked(false);
    TxtMsA->setText(dosDecimales(0));
    mostrarEditor(true);
}

void FrmRecetas::CmdModificar_Click()
{
    // The check has already loaded the selected ration into the editor, so only the mode and the
    // panel remain to be set.
    if (!recetaElegida(QStringLiteral("modificar")))
        return;
    Modo = kModificar;
    mostrarEditor(true);
}

// A rejected check, a no to the question or a failed save all return with Modo set and the editor
// open, so what was typed is kept for another try.
void FrmRecetas::cmdgrabar_Click()
{
    // An id of 0 stands for a new ration, both for the texts below and for guardarReceta.
    const RecetaEditada receta{Modo == kAgregar ? 0 : Receta_Actual, TxtDes->text(), ChMs->isChecked(), nominal(),
                               ChDelpro->isChecked(), lineas()};
    if (const std::optional<QString> motivo = motivoParaNoGuardar(receta)) {
        dialogs().warning(*motivo, QStringLiteral("Guardar Receta"));
        if (receta.descripcion.isEmpty())
            TxtDes->setFocus();
        return;
    }
    const bool agregar = receta.id == 0;
    if (dialogs().message(agregar ? QStringLiteral("Desea Agregar la Receta actual")
                                  : QStringLiteral("Desea modificar la Receta actual"),
                          agregar ? QStringLiteral("Agregar") : QStringLiteral("Modificar"), MsgIcon::Question,
                          MsgButtons::YesNo) != MsgResult::Yes)
        return;
    try {
        const ui::WaitCursor cursor;
        // The id returned replaces Receta_Actual, because a new ration has none until it is saved.
        // The loop below uses it to find the row.
        Receta_Actual = guardarReceta(core::conexion(), receta, core::globales().empresa.Actualizar_Lectura_Dieta);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("cmdgrabar_Click"));
        return;
    }
    if (core::globales().empresa.Mostrar_Confirmacion == QStringLiteral("Si"))
        dialogs().info(agregar ? QStringLiteral("La Receta se agregó correctamente")
                               : QStringLiteral("Receta Modificada correctamente"),
                       agregar ? QStringLiteral("Nueva Dieta") : QStringLiteral("Modificación de Receta"));
    Modo.clear();
    mostrarEditor(false);
    // The reload replaces every row, so it has to come before the search for the saved one.
    Cargar_Recetas();
    // The saved ration is the one selected again.
    for (const std::shared_ptr<ui::Fila>& fila : Report->rows())
        if (esRegistroDeReceta(fila->record()) &&
            fila->record()->item(col_lista::Id)->text().toLongLong() == Receta_Actual) {
            fila->setSelected(true);
            Report->setFocusedRow(fila.get());
        }
    // Brings the editor's fields back in line with what was saved, now that the row is selected.
    Click();
}

// Clicking cancel throws the edits away without asking. The final Click reloads the ration still
// selected in the list, so Receta_Actual stays 0 only when there is none.
void FrmRecetas::cmdcancelar_Click()
{
    mostrarEditor(false);
    Modo.clear();
    limpiarTextos();
    Receta_Actual = 0;
    Report->setFocus();
    Click();
}

void FrmRecetas::cmdborrar_Click()
{
    if (!recetaElegida(QStringLiteral("Eliminar")))
        return;
    if (dialogs().message(QStringLiteral("Desea eliminar el registro actual"), QStringLiteral("Eliminar"),
                          MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // recetaElegida has just set Receta_Actual from the selection. A refused or failed deletion
    // leaves the list and the texts as they were.
    if (!eliminar(Receta_Actual))
        return;
    limpiarTextos();
    Cargar_Recetas();
}

// Calling this has a side effect: through Click it overwrites the editor's fields with the
// selected ration. The action goes into the warning as given, so "modificar" reads "no puede
// modificar parte de la receta".
bool FrmRecetas::recetaElegida(const QString& accion)
{
    Click();
    if (Tipo_Seleccion == QStringLiteral("dieta"))
        return true;
    dialogs().warning(QStringLiteral("no puede %1 parte de la receta desde este item, seleccione la receta que contiene "
                                     "los alimentos")
                          .arg(accion),
                      {});
    return false;
}

// Returns true only when the ration was deleted. A reason from eliminarReceta means it was refused
// and is shown as a warning; an exception is shown as an error. Both give false, so the callers
// skip their reload.
bool FrmRecetas::eliminar(qint64 id)
{
    std::optional<QString> motivo;
    try {
        motivo = eliminarReceta(core::conexion(), id);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("cmdborrar_Click"));
        return false;
    }
    if (motivo)
        dialogs().warning(*motivo, QStringLiteral("Eliminar"));
    return !motivo;
}

// Only watches: the event always goes on to QDialog, so the name box still receives the key.
bool FrmRecetas::eventFilter(QObject* objeto, QEvent* evento)
{
    // F5 in the name box shows the mode box, hidden otherwise.
    if (objeto == TxtDes && evento->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F5)
        ChMs->show();
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace forrax::rations
