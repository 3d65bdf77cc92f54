/*
 * Lists reminder notes and edits them one at a time in the fields below the list. Modo_Nota holds
 * the state: empty while browsing, "agregar" or "modificar" while editing, when the list is
 * disabled. Choosing a row copies it into the fields and its id into Id_Nota, which
 * CmdGrabar_Click later uses to know what to modify. After a save the list is read again from the
 * database, while a deletion just takes its row out of the grid.
 */
#include "shell/FrmNotas.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Globales.h"
#include "core/LimpiarTextos.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/SalidaConCambios.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "shell/Notas.h"
#include "util/PrintListView.h"

namespace forrax::shell {

namespace {

// These numbers are both the grid's column ids and the positions of the items in a record, so
// addItems in Cargar_Notas must give date, text and id in this order.
constexpr int kFecha = 0;
constexpr int kTexto = 1;
constexpr int kId = 2;

const ui::WindowErrors kErrores(QStringLiteral("FrmNotas"));

bool preguntar(const QString& texto, const QString& titulo)
{
    return dialogs().message(texto, titulo, MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes;
}

void confirmar(const QString& texto, const QString& titulo)
{
    // The company setting silences these success messages unless it is exactly "Si"; questions and
    // errors do not pass through here.
    if (core::globales().empresa.Mostrar_Confirmacion == QLatin1String("Si"))
        dialogs().info(texto, titulo);
}

}  // namespace

FrmNotas::FrmNotas(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmNotas"));
    setWindowTitle(QStringLiteral("Notas Recordatorias"));

    frLista = new QWidget(this);
    ListNote = new ui::ReportGrid(frLista);
    ListNote->applyStandardLook();
    ListNote->setMultipleSelection(true);
    ListNote->addColumn(kFecha, QStringLiteral("Fecha"), 20);
    ListNote->addColumn(kTexto, QStringLiteral("Nota"), 70);
    ListNote->addColumn(kId, QStringLiteral("id"), 10)->setAlignment(Qt::AlignRight);
    DTdesde = ui::nuevaFecha(frLista);
    DThasta = ui::nuevaFecha(frLista);
    CmdVer = new QPushButton(QStringLiteral("Cargar"), frLista);
    TxtFil = new QLineEdit(frLista);
    auto* filtro = new QGridLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Fecha desde:"), frLista), 0, 0);
    filtro->addWidget(DTdesde, 0, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Fecha hasta:"), frLista), 0, 2);
    filtro->addWidget(DThasta, 0, 3);
    filtro->addWidget(CmdVer, 0, 4);
    filtro->addWidget(new QLabel(QStringLiteral("Ingrese la frase a filtrar en el campo nota:"), frLista), 1, 0, 1, 2);
    filtro->addWidget(TxtFil, 1, 2, 1, 3);
    auto* lista = new QVBoxLayout(frLista);
    lista->setContentsMargins(0, 0, 0, 0);
    lista->addWidget(ListNote, 1);
    lista->addLayout(filtro);

    FR = new QGroupBox(QStringLiteral("Detalle Nota"), this);
    DT = ui::nuevaFecha(FR);
    TxtNota = new QLineEdit(FR);
    auto* detalle = new QGridLayout(FR);
    detalle->addWidget(new QLabel(QStringLiteral("Fecha:"), FR), 0, 0);
    detalle->addWidget(DT, 0, 1);
    detalle->addWidget(TxtNota, 1, 0, 1, 3);
    detalle->setColumnStretch(2, 1);
    lblley = new QLabel(QStringLiteral("Para salir del modo agregar presione el boton cancelar"), this);
    lblley->hide();

    cmdagregar = new QPushButton(QStringLiteral("Agregar"), this);
    CmdModificar = new QPushButton(QStringLiteral("Modificar"), this);
    cmdborrar = new QPushButton(QStringLiteral("Eliminar"), this);
    cmdgrabar = new QPushButton(QStringLiteral("Grabar"), this);
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(frLista, 1);
    capa->addWidget(FR);
    capa->addWidget(lblley);
    capa->addLayout(ui::filaBotones({cmdagregar, CmdModificar, cmdborrar, cmdgrabar, cmdcancelar, CmdImprimir}, {cmdsalir}));
    resize(720, 520);

    printLV = new util::PrintListView(this);

    connect(CmdVer, &QPushButton::clicked, this, [this] { Cargar_Notas(QString()); });
    // Each edit by the user queries the database again with the phrase typed so far. textEdited is
    // not emitted by setText, so clearing the box from code does not start a search.
    connect(TxtFil, &QLineEdit::textEdited, this, &FrmNotas::Cargar_Notas);
    connect(cmdagregar, &QPushButton::clicked, this, &FrmNotas::cmdAgregar_Click);
    connect(CmdModificar, &QPushButton::clicked, this, &FrmNotas::CmdModificar_Click);
    connect(cmdborrar, &QPushButton::clicked, this, &FrmNotas::cmdBorrar_Click);
    connect(cmdgrabar, &QPushButton::clicked, this, &FrmNotas::CmdGrabar_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, &FrmNotas::cmdCancelar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmNotas::CmdImprimir_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QWidget::close);
    // A mode still set means a note is being edited, and that is what makes closing the window ask
    // first.
    ui::preguntarAlCerrar(this, [this] { return !Modo_Nota.isEmpty(); });
    connect(ListNote, &ui::ReportGrid::itemClicked, this, &FrmNotas::ListNote_Click);
    // Moving with the arrow keys fills the fields as a click does. It waits for the key's release,
    // when the grid has already moved to the new row.
    connect(ListNote, &ui::ReportGrid::keyReleased, this, [this](int tecla) {
        if (tecla == Qt::Key_Up || tecla == Qt::Key_Down)
            ListNote_Click();
    });
    connect(ListNote, &ui::ReportGrid::rowDoubleClicked, this, [this] {
        if (ListNote->rowCount() > 0)
            CmdModificar_Click();
    });
    connect(ListNote, &ui::ReportGrid::columnClicked, ListNote, &ui::ReportGrid::sortByToggling);
}

void FrmNotas::Form_Load()
{
    const QDate hoy = QDate::currentDate();
    const PeriodoNotas periodo = periodoInicial(hoy);
    DT->setDate(hoy);
    // Cargar_Notas reads the period from these two boxes, so they are set before the first
    // listing.
    DTdesde->setDate(periodo.desde);
    DThasta->setDate(periodo.hasta);
    // Cancelling is also the way to the starting state: no mode, empty fields, list enabled and
    // just Agregar, Imprimir and Salir available.
    cmdCancelar_Click();
    Cargar_Notas(QString());
}

void FrmNotas::Cargar_Notas(const QString& filtro)
{
    ListNote->clearRecords();
    try {
        // The wait cursor lives inside the try block, so it is gone before the handler shows its
        // error box.
        const ui::WaitCursor espera;
        for (const Nota& n : leerNotas(core::conexion(), DTdesde->date(), DThasta->date(), filtro))
            ListNote->records().add()->addItems({n.fecha, n.nota, n.id});
    } catch (const AppError& e) {
        // The grid is redrawn after a failure too; otherwise it would go on showing rows whose
        // records were cleared above.
        ListNote->populate();
        kErrores.show(e, QStringLiteral("Cargar_Notas"));
        return;
    }
    ListNote->populate();
}

void FrmNotas::mostrarNota(const ui::Fila& fila)
{
    // Id_Nota and the fields change together, because a later save writes the fields' content to
    // the note with this id.
    Id_Nota = fila.record()->item(kId)->value().toLongLong();
    TxtNota->setText(fila.record()->item(kTexto)->text());
    DT->setDate(fila.record()->item(kFecha)->value().toDate());
}

void FrmNotas::ListNote_Click()
{
    // The row can be missing, for instance in an empty list; then the fields are emptied and
    // Modificar and Eliminar are disabled, as they need a note to work on.
    const ui::Fila* fila = ListNote->chosenRow();
    if (ListNote->rowCount() > 0 && fila) {
        mostrarNota(*fila);
        botones(true, true, false, true);
    } else {
        Id_Nota = 0;
        core::Limpiar_Textos(this);
        botones(true, false, false, false);
    }
}

void FrmNotas::cmdAgregar_Click()
{
    // Also called by CmdGrabar_Click after each added note, to offer empty fields for the next
    // one.
    Modo_Nota = QStringLiteral("agregar");
    core::Limpiar_Textos(this);
    botones(false, false, true, true);
    editando(true);
    // The date is set after the clearing, so each new note starts with today's date.
    DT->setDate(QDate::currentDate());
    DT->setFocus();
}

void FrmNotas::CmdModificar_Click()
{
    const ui::Fila* fila = ListNote->chosenRow();
    if (!fila)
        return;
    // The chosen row may differ from the note in the fields. Loading it here makes Id_Nota that
    // row's id before editing starts, so the save cannot go to another note.
    if (fila->record()->item(kId)->value().toLongLong() != Id_Nota)
        mostrarNota(*fila);
    Modo_Nota = QStringLiteral("modificar");
    botones(false, false, true, true);
    editando(true);
    TxtNota->setFocus();
}

void FrmNotas::CmdGrabar_Click()
{
    // Read once at the start: the mode picks the question, the kind of write and what happens
    // afterwards.
    const bool agregando = Modo_Nota == QLatin1String("agregar");
    if (agregando ? !preguntar(QStringLiteral("Desea Agregar la Nota actual"), QStringLiteral("Agregar"))
                  : !preguntar(QStringLiteral("Desea modificar la Nota actual"), QStringLiteral("Modificar")))
        return;
    try {
        if (agregando)
            agregarNota(core::conexion(), DT->date(), TxtNota->text());
        else
            modificarNota(core::conexion(), Id_Nota, DT->date(), TxtNota->text());
    } catch (const AppError& e) {
        // Nothing was written: the note stays in the fields to be saved again or cancelled.
        kErrores.show(e, QStringLiteral("CmdGrabar_Click"));
        // The mode and the buttons are left as they were, so Grabar can be pressed again straight
        // away.
        return;
    }
    if (agregando) {
        // Adding goes on until the user cancels, and this label tells him so. The list is read
        // again to show the new note, then the fields are made ready for another.
        lblley->show();
        confirmar(QStringLiteral("La Nota se agregó correctamente"), QStringLiteral("Nueva Nota"));
        Cargar_Notas(QString());
        cmdAgregar_Click();
        return;
    }
    // A modification ends the editing, unlike an addition: the mode is cleared first, the list
    // becomes usable again, and then it is reloaded with the new text.
    Modo_Nota.clear();
    botones(true, true, false, true);
    editando(false);
    confirmar(QStringLiteral("Nota Modificada correctamente"), QStringLiteral("Modificación de Nota"));
    Cargar_Notas(QString());
}

void FrmNotas::cmdCancelar_Click()
{
    // With the mode empty, closing the window no longer asks about a note in progress.
    Modo_Nota.clear();
    core::Limpiar_Textos(this);
    botones(true, false, false, false);
    editando(false);
    lblley->hide();
}

void FrmNotas::cmdBorrar_Click()
{
    ui::Fila* fila = ListNote->chosenRow();
    if (!fila || !preguntar(QStringLiteral("Desea eliminar el registro actual"), QStringLiteral("Eliminar")))
        return;
    // The id comes from the chosen row, not from Id_Nota, and is read while the record still
    // exists, since the grid drops it further down.
    const qint64 id = fila->record()->item(kId)->value().toLongLong();
    try {
        eliminarNota(core::conexion(), id);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("cmdBorrar_Click"));
        return;
    }
    // The row leaves the grid after the database has accepted the deletion; a failure returns
    // earlier and leaves the list as it was.
    ListNote->records().remove(fila->record());
    ListNote->populate();
    Id_Nota = 0;
    core::Limpiar_Textos(this);
    botones(true, false, false, false);
}

void FrmNotas::prepararImpresion()
{
    // Worked out anew for each preview or printout, so the header and footer follow the current
    // date and the user logged in at that moment.
    const TitulosNotas t = titulosNotas(QDate::currentDate(), core::globales().login.Nombre_Usuario);
    printLV->TextEncabezado1 = t.encabezado;
    printLV->TextPiePagina = t.pie;
    printLV->AjustarColumnas = true;
    printLV->PrinterIconos = true;
}

// The list is printed from the preview, where the printer is chosen; a failure of the
// printout is shown by the list printer itself.
void FrmNotas::CmdImprimir_Click()
{
    prepararImpresion();
    printLV->VistaPrevia(ListNote->vista(), this);
}

void FrmNotas::Imprimir(QPrinter& printer)
{
    // Prints straight to the given printer without the preview, with the same titles and column
    // settings.
    prepararImpresion();
    printLV->ImprimirListView(ListNote->vista(), printer);
}

// Imprimir goes with Agregar, and Eliminar with Modificar, in every state.
void FrmNotas::botones(bool agregar, bool modificar, bool grabar, bool cancelar)
{
    cmdagregar->setEnabled(agregar);
    CmdImprimir->setEnabled(agregar);
    CmdModificar->setEnabled(modificar);
    cmdborrar->setEnabled(modificar);
    cmdgrabar->setEnabled(grabar);
    cmdcancelar->setEnabled(cancelar);
}

void FrmNotas::editando(bool on)
{
    // The fields and the list are never enabled together: while a note is edited no other row can
    // be clicked, which would overwrite the fields and Id_Nota.
    FR->setEnabled(on);
    frLista->setEnabled(!on);
}

}  // namespace forrax::shell
