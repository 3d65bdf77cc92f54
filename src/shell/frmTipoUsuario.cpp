/*
 * Edits the user types: each has a name and a list of menu entries its users are restricted from.
 * Choosing a menu tab loads its entries into catalogo_, and the move buttons copy entries into
 * restringidas_ or take them out; both live in memory and the grids are redrawn from them. The
 * database changes when "Grabar" passes the name and restringidas_ to agregarTipo or
 * modificarTipo. Modo_Tipo says which of the two applies, and tipoMostrado_ holds the id of the
 * type on screen. After each action, aplicar(estadoTras(...)) sets the buttons. Form_Load must run
 * before use.
 */
#include "shell/frmTipoUsuario.h"

#include <algorithm>

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "ProgramVersion.h"
#include "core/FiltroTeclasWidget.h"
#include "core/Globales.h"
#include "core/LimpiarTextos.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/SalidaConCambios.h"
#include "platform/ui/IconosPorId.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::shell {

namespace {

const QString kTitulo = QStringLiteral("Perfiles de Usuarios");
// Uses kTitulo, so it has to be defined after it.
const ui::WindowErrors kErrores(QStringLiteral("frmTipoUsuario"), QStringLiteral(" error ") + kTitulo + QLatin1Char(' '));

ui::ReportGrid* nuevaLista(QWidget* parent, bool multiple)
{
    auto* lista = new ui::ReportGrid(parent);
    lista->applyStandardLook();
    lista->setMultipleSelection(multiple);
    return lista;
}

// Stacks a caption over a list in a new widget. Adding the list to the layout makes `caja` its
// parent, whatever parent it was created with.
QWidget* conTitulo(const QString& titulo, QWidget* lista, QWidget* parent)
{
    auto* caja = new QWidget(parent);
    auto* capa = new QVBoxLayout(caja);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(new QLabel(titulo, caja));
    capa->addWidget(lista, 1);
    return caja;
}

// The records' positions of the selected rows, in list order.
QVector<int> seleccionadas(const ui::ReportGrid* lista)
{
    // The positions are used as indexes into the vector the list was filled from, which works
    // because the records are added in that vector's order. Rows that carry no record are left
    // out.
    QVector<int> filas;
    for (const auto& fila : lista->selectedRows())
        if (fila->record())
            filas.append(fila->record()->index());
    // Callers count on ascending order: QuitarUno_Click walks the result backwards to remove
    // entries.
    std::sort(filas.begin(), filas.end());
    return filas;
}

// Anything but an explicit yes counts as a refusal.
bool preguntar(const QString& texto, const QString& titulo)
{
    return dialogs().message(texto, titulo, MsgIcon::Information, MsgButtons::YesNo) == MsgResult::Yes;
}

} // namespace

// Builds two pages, the editor and the full list of types, and connects them. Menu tabs and
// starting button states are left to Form_Load.
frmTipoUsuario::frmTipoUsuario(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTipoUsuario"));
    setWindowTitle(kTitulo);

    auto* principal = new QWidget(this);
    auto* consultar = new QGroupBox(QStringLiteral("Consultar"), principal);
    txtTipo = new QLineEdit(consultar);
    core::aplicarSoloNumeros(txtTipo);
    CmdBuscardoc = new QPushButton(QStringLiteral("Buscar"), consultar);
    txtDescripcion = new QLineEdit(consultar);
    auto* datos = new QGridLayout(consultar);
    datos->addWidget(new QLabel(QStringLiteral("Tipo de Usuario"), consultar), 0, 0);
    datos->addWidget(txtTipo, 0, 1);
    datos->addWidget(CmdBuscardoc, 0, 2);
    datos->addWidget(new QLabel(QStringLiteral("Descripción"), consultar), 1, 0);
    datos->addWidget(txtDescripcion, 1, 1, 1, 2);
    datos->setColumnStretch(1, 1);

    FrMenu = new QGroupBox(principal);
    lstInicial = nuevaLista(FrMenu, false);
    lstInicial->addColumn(0, QStringLiteral("Descripción"), 100);
    lstDetalle = nuevaLista(FrMenu, true);
    lstDetalle->addColumn(0, QStringLiteral("cod"), 25);
    // Hidden, but it must keep its place: mostrarCatalogo adds its values by position, as key, sub
    // and name.
    lstDetalle->addColumn(1, QStringLiteral("sub"), 0)->setVisible(false);
    lstDetalle->addColumn(2, QStringLiteral("Nombre"), 75);
    auto* menus = new QHBoxLayout(FrMenu);
    menus->addWidget(conTitulo(QStringLiteral("Menu Inicial"), lstInicial, FrMenu), 2);
    menus->addWidget(conTitulo(QStringLiteral("Detalle de Menu"), lstDetalle, FrMenu), 3);

    FrMover = new QGroupBox(principal);
    Agregaruno = new QPushButton(QStringLiteral("Restringir Seleccion"), FrMover);
    AgregarTodos = new QPushButton(QStringLiteral("Restringir Todos"), FrMover);
    QuitarUno = new QPushButton(QStringLiteral("Habilitar Seleccion"), FrMover);
    QuitarTodos = new QPushButton(QStringLiteral("Habilitar Todos"), FrMover);
    auto* mover = new QVBoxLayout(FrMover);
    mover->addStretch();
    for (QPushButton* b : { Agregaruno, AgregarTodos, QuitarUno, QuitarTodos })
        mover->addWidget(b);
    mover->addStretch();

    lisMenu = nuevaLista(principal, true);
    lisMenu->addColumn(0, QStringLiteral("Cod"), 15);
    // Hidden too, and filled by position in mostrarRestringidas.
    lisMenu->addColumn(1, QStringLiteral("idsub"), 0)->setVisible(false);
    lisMenu->addColumn(2, QStringLiteral("Menú Inicial"), 40);
    lisMenu->addColumn(3, QStringLiteral("Detalle Menú"), 45);

    auto* centro = new QHBoxLayout;
    centro->addWidget(FrMenu, 5);
    centro->addWidget(FrMover);
    centro->addWidget(conTitulo(QStringLiteral("Menú Restringidos"), lisMenu, principal), 4);

    CmdAp = new QPushButton(QStringLiteral("Agregar"), principal);
    CmdMp = new QPushButton(QStringLiteral("Modificar"), principal);
    cmdGP = new QPushButton(QStringLiteral("Grabar"), principal);
    CmdCp = new QPushButton(QStringLiteral("Cancelar"), principal);
    CmdVer = new QPushButton(QStringLiteral("Ver Todos"), principal);
    CmdSp = new QPushButton(QStringLiteral("Salir"), principal);
    auto* capaPrincipal = new QVBoxLayout(principal);
    capaPrincipal->setContentsMargins(0, 0, 0, 0);
    capaPrincipal->addWidget(consultar);
    capaPrincipal->addLayout(centro, 1);
    capaPrincipal->addLayout(ui::filaBotones({ CmdAp, CmdMp, cmdGP, CmdCp, CmdVer }, { CmdSp }));

    frtod = new QFrame(this);
    ListCli = nuevaLista(frtod, true);
    ListCli->addColumn(0, QStringLiteral("Id"), 20)->setAlignment(Qt::AlignRight);
    ListCli->addColumn(1, QStringLiteral("Descripción"), 80);
    CmdSAl = new QPushButton(QStringLiteral("Salir"), frtod);
    auto* capaLista = new QVBoxLayout(frtod);
    capaLista->setContentsMargins(0, 0, 0, 0);
    capaLista->addWidget(ListCli, 1);
    capaLista->addLayout(ui::filaBotones({}, { CmdSAl }));

    // The editor has to be added first, because ocultarLista goes back to it as page 0. The loop
    // below finds just the buttons that already exist, so new ones must be created above it.
    paginas_ = new QStackedWidget(this);
    paginas_->addWidget(principal);
    paginas_->addWidget(frtod);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(paginas_);

    // Enter belongs to the id box (it searches), not to a default button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    connect(CmdBuscardoc, &QPushButton::clicked, this, &frmTipoUsuario::CmdBuscardoc_Click);
    connect(txtTipo, &QLineEdit::returnPressed, this, &frmTipoUsuario::CmdBuscardoc_Click);
    connect(CmdAp, &QPushButton::clicked, this, &frmTipoUsuario::CmdAp_Click);
    connect(CmdMp, &QPushButton::clicked, this, &frmTipoUsuario::CmdMp_Click);
    connect(cmdGP, &QPushButton::clicked, this, &frmTipoUsuario::cmdGP_Click);
    connect(CmdCp, &QPushButton::clicked, this, &frmTipoUsuario::CmdCp_Click);
    connect(CmdSp, &QPushButton::clicked, this, &QWidget::close);
    // An enabled "Grabar" is taken as "there are unsaved changes"; the question is decided when
    // the window closes.
    ui::preguntarAlCerrar(this, [this] { return cmdGP->isEnabled(); },
                          {QStringLiteral("Esta seguro de salir sin guardar los cambios???"), QStringLiteral("Salir???"),
                           MsgIcon::Information});
    connect(CmdVer, &QPushButton::clicked, this, &frmTipoUsuario::CmdVer_Click);
    connect(CmdSAl, &QPushButton::clicked, this, &frmTipoUsuario::ocultarLista);
    connect(Agregaruno, &QPushButton::clicked, this, &frmTipoUsuario::Agregaruno_Click);
    connect(AgregarTodos, &QPushButton::clicked, this, &frmTipoUsuario::AgregarTodos_Click);
    connect(QuitarUno, &QPushButton::clicked, this, &frmTipoUsuario::QuitarUno_Click);
    connect(QuitarTodos, &QPushButton::clicked, this, &frmTipoUsuario::QuitarTodos_Click);
    connect(lstInicial, &ui::ReportGrid::selectionChanged, this, &frmTipoUsuario::lstInicial_Click);
    // Restricts the row that was double-clicked, whatever else is selected.
    connect(lstDetalle, &ui::ReportGrid::rowDoubleClicked, this, [this](ui::Fila* fila) {
        if (fila && fila->record())
            restringirFilas({ fila->record()->index() });
    });
    connect(ListCli, &ui::ReportGrid::rowDoubleClicked, this, &frmTipoUsuario::ListCli_DblClick);
    connect(ListCli, &ui::ReportGrid::columnClicked, ListCli, &ui::ReportGrid::sortByToggling);
}

// At least 980 by 560, each dimension on its own: a layout asking for 1100 by 400 gives 1100 by
// 560.
QSize frmTipoUsuario::sizeHint() const
{
    return QDialog::sizeHint().expandedTo({980, 560});
}

// Brings the window to its starting state, dropping whatever an earlier use left, and then loads
// the menu tabs. The clearing comes first, so that the early returns, on an error or with no tabs,
// leave an empty window and not old data.
void frmTipoUsuario::Form_Load()
{
    Modo_Tipo = 0;
    tipoMostrado_.reset();
    restringidas_.clear();
    pestanas_.clear();
    ocultarLista();
    core::Limpiar_Cajas_Texto(this);
    vaciarCatalogo();
    mostrarRestringidas();
    aplicar(estadoTras(AccionAbm::Cancelado));
    lstInicial->clearRecords();
    lstInicial->populate();
    try {
        pestanas_ = pestanasMenu(core::conexion());
    } catch (const AppError& e) {
        kErrores.show(e);
        return;
    }
    if (pestanas_.isEmpty()) {
        dialogs().message(
            QStringLiteral("NO EXISTEN TIPOS DE MENUE"), QString::fromLatin1(kProgramTitle), MsgIcon::None);
        return;
    }
    // Rows are added in the order of pestanas_, so that lstInicial_Click can find the tab by its
    // row position.
    for (const PestanaMenu& p : pestanas_)
        lstInicial->records().add()->addItems({ p.descripcion });
    lstInicial->populate();
}

// Loads the entries of the chosen tab. It runs on selection changes, including one that leaves
// nothing selected, and then it returns without touching the catalogue.
void frmTipoUsuario::lstInicial_Click()
{
    const QVector<int> filas = seleccionadas(lstInicial);
    if (filas.isEmpty())
        return;
    pestanaElegida_ = pestanas_.value(filas.first());
    // Emptied before the query, so a failed read shows no entries instead of the previous tab's
    // under the new choice.
    catalogo_.clear();
    try {
        catalogo_ = entradasPestana(core::conexion(), pestanaElegida_.id);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("lstInicial_Click"));
    }
    mostrarCatalogo();
}

void frmTipoUsuario::Agregaruno_Click()
{
    restringirFilas(seleccionadas(lstDetalle));
}

// Each selected entry joins the list unless it is there already.
void frmTipoUsuario::restringirFilas(const QVector<int>& filas)
{
    // Positions outside catalogo_ are skipped. restringir returns a text when it has something to
    // tell the user, shown entry by entry; the grid is redrawn once, after the loop.
    for (int fila : filas) {
        if (fila < 0 || fila >= catalogo_.size())
            continue;
        const QString mensaje = restringir(restringidas_, catalogo_[fila], pestanaElegida_.descripcion);
        if (!mensaje.isEmpty())
            dialogs().info(mensaje, kTituloInformacion);
    }
    mostrarRestringidas();
}

// Restricts the whole chosen tab in one call, so there is at most one message however many entries
// it has.
void frmTipoUsuario::AgregarTodos_Click()
{
    const QString mensaje = restringirTodas(restringidas_, catalogo_, pestanaElegida_.descripcion);
    if (!mensaje.isEmpty())
        dialogs().info(mensaje, kTituloInformacion);
    mostrarRestringidas();
}

void frmTipoUsuario::QuitarUno_Click()
{
    // Removed from the last to the first, because a removal shifts the entries after it. With 1
    // and 3 selected out of five, 3 goes and then 1; the other way round, removing 1 would bring
    // the entry from 4 down to 3, and that one would be lost.
    const QVector<int> filas = seleccionadas(lisMenu);
    for (auto i = filas.crbegin(); i != filas.crend(); ++i)
        if (*i < restringidas_.size())
            restringidas_.remove(*i);
    mostrarRestringidas();
}

// Empties the list in memory; the stored restrictions stay until "Grabar".
void frmTipoUsuario::QuitarTodos_Click()
{
    restringidas_.clear();
    mostrarRestringidas();
}

// Shows the type whose id is typed, with its name and restrictions. An id that leerIdTipo cannot
// read is treated as a type that does not exist. Enter in the id box and a double click in the
// list of types also come here.
void frmTipoUsuario::CmdBuscardoc_Click()
{
    if (txtTipo->text().trimmed().isEmpty()) {
        dialogs().info(QStringLiteral("Debe ingresar un Numero para poder concretar la busqueda"),
            QStringLiteral("Buscar Perfil"));
        txtTipo->setFocus();
        return;
    }
    try {
        db::Conexion& c = core::conexion();
        const std::optional<int> id = leerIdTipo(txtTipo->text());
        const std::optional<TipoUsuario> tipo = id ? buscarTipo(c, *id) : std::nullopt;
        if (!tipo) {
            // With no type shown, "Modificar" does nothing and a save in modify mode is turned
            // down.
            tipoMostrado_.reset();
            dialogs().info(QStringLiteral("El Perfil no existe"), QStringLiteral("Buscar Usuario"));
            txtTipo->clear();
            txtDescripcion->clear();
            txtTipo->setFocus();
            return;
        }
        tipoMostrado_ = tipo->id;
        aplicar(estadoTras(AccionAbm::TipoEncontrado));
        txtDescripcion->setText(tipo->nombre);
        restringidas_.clear();
        restringidas_ = restriccionesTipo(c, tipo->id);
    } catch (const AppError& e) {
        kErrores.show(e);
    }
    mostrarRestringidas();
}

// Starts a new type with no restrictions. The id is put in the box just to be seen, and an id of 0
// selects the button state for the very first type.
void frmTipoUsuario::CmdAp_Click()
{
    Modo_Tipo = 0;
    restringidas_.clear();
    mostrarRestringidas();
    try {
        // A preview: the save takes the id again, inside its transaction.
        const int id = proximoTipo(core::conexion());
        txtTipo->setText(QString::number(id));
        aplicar(estadoTras(id == 0 ? AccionAbm::AgregarPrimero : AccionAbm::Agregar));
        txtDescripcion->clear();
        // Comes after aplicar, since Qt gives no focus to a disabled widget.
        txtDescripcion->setFocus();
        if (id != 0)
            vaciarCatalogo();
    } catch (const AppError& e) {
        kErrores.show(e);
    }
}

// Works on the type last found, not on what the id box says. If type 3 was found and 8 was typed
// afterwards without searching, the box goes back to 3, so the screen names the type that will be
// changed.
void frmTipoUsuario::CmdMp_Click()
{
    if (!tipoMostrado_)
        return;
    txtTipo->setText(QString::number(*tipoMostrado_));
    aplicar(estadoTras(AccionAbm::Modificar));
    Modo_Tipo = 1;
}

// Stores the type on screen with all of its restrictions. The name is checked before the question,
// so nobody confirms a save that would then be refused. An early return leaves the buttons as they
// are and the edit open.
void frmTipoUsuario::cmdGP_Click()
{
    db::Conexion& c = core::conexion();
    const QString nombre = txtDescripcion->text();
    const QString rechazo = rechazoNombreTipo(nombre);
    if (!rechazo.isEmpty()) {
        dialogs().warning(rechazo, kTitulo);
        txtDescripcion->setFocus();
        return;
    }
    try {
        if (Modo_Tipo == 0) {
            if (!preguntar(QStringLiteral("Esta seguro de agregar el Nuevo Tipo de Usuario"),
                    QStringLiteral("Nuevo Tipo de Usuario")))
                return;
            // The id returned replaces the preview in the box, as another one may have been given
            // in the meantime. Keeping it in tipoMostrado_ lets "Modificar" work on the new type
            // straight away.
            tipoMostrado_ = agregarTipo(c, nombre, restringidas_);
            txtTipo->setText(QString::number(*tipoMostrado_));
        } else {
            if (!preguntar(QStringLiteral("Esta seguro de Modificar el Tipo de Usuario: ") + nombre,
                    QStringLiteral("Modificar Tipo de Usuario")))
                return;
            // A search that found nothing after "Modificar" was pressed empties tipoMostrado_, so
            // there may be no type left to save to.
            if (!tipoMostrado_) {
                dialogs().info(QStringLiteral("El Perfil no existe"), QStringLiteral("Modificar Tipo de Usuario"));
                return;
            }
            modificarTipo(c, *tipoMostrado_, nombre, restringidas_);
        }
    } catch (const AppError& e) {
        // Nothing was stored: the changes stay on screen to be saved again or cancelled.
        kErrores.show(e);
        return;
    }
    // Reached just when the save went through; the other paths have returned.
    aplicar(estadoTras(AccionAbm::Grabado));
}

// Drops the type, its restrictions and the chosen tab from the screen. Stored data is untouched,
// as nothing is written before "Grabar".
void frmTipoUsuario::CmdCp_Click()
{
    vaciarCatalogo();
    core::Limpiar_Cajas_Texto(this);
    aplicar(estadoTras(AccionAbm::Cancelado));
    // The state is applied first because a disabled box would refuse the focus.
    txtTipo->setFocus();
    tipoMostrado_.reset();
    restringidas_.clear();
    mostrarRestringidas();
}

void frmTipoUsuario::CmdVer_Click()
{
    paginas_->setCurrentWidget(frtod);
    ListCli->setFocus();
    Listar_Tipos();
}

// Reads the types again on each call. The free function of the same name needs `shell::`, as the
// method hides it here. After an error the list is still repainted, so the old rows do not stay
// visible.
void frmTipoUsuario::Listar_Tipos()
{
    ListCli->clearRecords();
    try {
        for (const TipoUsuario& t : shell::Listar_Tipos(core::conexion()))
            ListCli->records().add()->addItems({ t.id, t.nombre });
    } catch (const AppError& e) {
        kErrores.show(e);
    }
    ListCli->populate();
}

// Takes the id from the record itself, because sorting by a column can change the order of the
// rows. The search runs first, then the editor page comes back.
void frmTipoUsuario::ListCli_DblClick(ui::Fila* fila)
{
    if (!fila || !fila->record())
        return;
    txtTipo->setText(fila->record()->item(0)->text());
    CmdBuscardoc_Click();
    ocultarLista();
}

void frmTipoUsuario::ocultarLista()
{
    paginas_->setCurrentIndex(0);
}

// No tab is shown as chosen while its entries are not listed.
void frmTipoUsuario::vaciarCatalogo()
{
    // The tab is forgotten before the grid's selection is cleared. Should that clearing call
    // lstInicial_Click, it finds no row selected and returns, so nothing is loaded again.
    catalogo_.clear();
    pestanaElegida_ = {};
    lstInicial->clearSelection();
    mostrarCatalogo();
}

// Redraws the grid from catalogo_, one record per entry and in the same order, which is what lets
// a row's position serve as an index. Call it after changing catalogo_; it also refreshes the move
// buttons, which depend on its size.
void frmTipoUsuario::mostrarCatalogo()
{
    lstDetalle->clearRecords();
    for (const EntradaPerfil& e : catalogo_) {
        ui::Registro* r = lstDetalle->records().add();
        r->addItems({ e.clave, e.sub, e.nombre });
        // icono() makes sure the lists' icon set reaches this number before the item refers to it.
        r->item(0)->setIconNumber(icono(e.icono));
    }
    lstDetalle->populate();
    Habilitar_Botones();
}

// The counterpart for restringidas_, to be called after each change to it. Here the tab's
// description is shown too, since the entries can come from different tabs.
void frmTipoUsuario::mostrarRestringidas()
{
    lisMenu->clearRecords();
    for (const EntradaPerfil& e : restringidas_) {
        ui::Registro* r = lisMenu->records().add();
        r->addItems({ e.clave, e.sub, e.pestana, e.nombre });
        r->item(0)->setIconNumber(icono(e.icono));
    }
    lisMenu->populate();
    Habilitar_Botones();
}

// The decision rests on how many entries both vectors hold, not on what is selected. A button may
// be on with no row chosen; the handler then finds no positions and changes nothing.
void frmTipoUsuario::Habilitar_Botones()
{
    const BotonesMover b = shell::Habilitar_Botones(int(catalogo_.size()), int(restringidas_.size()));
    Agregaruno->setEnabled(b.restringirUna);
    AgregarTodos->setEnabled(b.restringirTodas);
    QuitarUno->setEnabled(b.habilitarUna);
    QuitarTodos->setEnabled(b.habilitarTodas);
}

// The flags are optional: an empty one leaves its widget as it was, so a state names just what it
// changes. `marcos` governs the menu lists and the move buttons together.
void frmTipoUsuario::aplicar(const EstadoAbm& estado)
{
    const auto fijar = [](QWidget* w, const std::optional<bool>& on) {
        if (on)
            w->setEnabled(*on);
    };
    fijar(CmdAp, estado.agregar);
    fijar(CmdMp, estado.modificar);
    fijar(cmdGP, estado.grabar);
    fijar(CmdCp, estado.cancelar);
    fijar(FrMenu, estado.marcos);
    fijar(FrMover, estado.marcos);
    fijar(txtTipo, estado.tipo);
}

// The icon of a menu id, the lists' icon set grown to hold it.
int frmTipoUsuario::icono(int id)
{
    // 0 stands for "no icon" and covers ids that are zero or negative.
    if (id <= 0)
        return 0;
    // Icon numbers start at 1, so icon n sits at position n - 1 and the id can be returned as the
    // number. With an empty set, id 3 adds icons 1, 2 and 3; a later id 2 adds none. Both lists
    // get the grown set, because they use the same numbers.
    if (id > iconos_.size()) {
        while (iconos_.size() < id)
            iconos_.append(ui::iconoPorId(int(iconos_.size()) + 1));
        lstDetalle->setIcons(iconos_);
        lisMenu->setIcons(iconos_);
    }
    return id;
}

} // namespace forrax::shell
