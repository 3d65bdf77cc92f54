/*
 * Runs the dialog that finds, adds, changes and deletes users. The constructor builds and connects
 * the widgets; Form_Load has to follow it, to load the user types and set the starting buttons. A
 * search fills the boxes and remembers the user's id, "Agregar" or "Modificar" unlocks the frames,
 * and "Grabar" gathers the boxes into a Usuario and hands it to the database functions.
 * Modo_Edicion and Id_Usuario_Actual carry the state from one click to the next, while estado()
 * sets which buttons can be pressed. Database errors are caught in the handler that made the call
 * and shown there.
 */
#include "shell/frmCrearUsuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ProgramVersion.h"
#include "core/FiltroTeclasWidget.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "core/LimpiarTextos.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/SalidaConCambios.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"
#include "shell/Usuarios.h"

namespace forrax::shell {

namespace {

// Error number shown with "No coinciden los tipos" when the DNI box cannot be read as a number.
constexpr int kTiposNoCoinciden = 13;
const QString kTitulo = QStringLiteral("A.B.M Usuario");
const QString kSinClaveTableta = QStringLiteral(" (sin clave para tabletas)");
// Built from kTitulo, so it must stay below it: statics of one source file are initialized in the
// order they are written.
const ui::WindowErrors kErrores(QStringLiteral("frmCrearUsuario"), QStringLiteral(" error ") + kTitulo + QLatin1Char(' '));

QLineEdit* clave(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

}  // namespace

// Touches no database and sets no button state: until Form_Load calls estado(), the buttons are
// all enabled and the type combo is empty.
frmCrearUsuario::frmCrearUsuario(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCrearUsuario"));
    setWindowTitle(kTitulo);

    FrDatos = new QGroupBox(QStringLiteral("Datos de Usuario"), this);
    TxtDni = new QLineEdit(FrDatos);
    core::aplicarSoloNumeros(TxtDni);
    CmdBuscar = new QPushButton(QStringLiteral("Buscar"), this);
    txtApellido = new QLineEdit(FrDatos);
    core::aplicarSoloLetras(txtApellido);
    TxtNombre = new QLineEdit(FrDatos);
    txtCalle = new QLineEdit(FrDatos);
    Tel = new QLineEdit(FrDatos);
    Tel->setInputMask(kMascaraTelefono);
    // The DNI and its search stay usable while the data frames are locked.
    TxtDni->setParent(this);
    auto* dni = new QHBoxLayout;
    dni->addWidget(new QLabel(QStringLiteral("* DNI Nº"), this));
    dni->addWidget(TxtDni);
    dni->addWidget(CmdBuscar);
    dni->addStretch();
    auto* formDatos = new QFormLayout(FrDatos);
    formDatos->addRow(QStringLiteral("* Apellido "), txtApellido);
    formDatos->addRow(QStringLiteral("*  Nombre "), TxtNombre);
    formDatos->addRow(QStringLiteral("* Dirección"), txtCalle);
    formDatos->addRow(QStringLiteral("Telefono"), Tel);

    FrPerfiles = new QGroupBox(QStringLiteral("* Perfiles de Usuario"), this);
    CmbTipo = new QComboBox(FrPerfiles);
    TxtNick = new QLineEdit(FrPerfiles);
    TxtClave = clave(FrPerfiles);
    Txtclave2 = clave(FrPerfiles);
    ChOp = new QCheckBox(QStringLiteral("Operario Mixer"), FrPerfiles);
    ChDef = new QCheckBox(QStringLiteral("Por Defecto"), FrPerfiles);
    auto* formPerfiles = new QFormLayout(FrPerfiles);
    formPerfiles->addRow(QStringLiteral("Tipos de Usuario"), CmbTipo);
    formPerfiles->addRow(QStringLiteral("Nick"), TxtNick);
    formPerfiles->addRow(QStringLiteral("Password"), TxtClave);
    formPerfiles->addRow(QStringLiteral("Repetir Password"), Txtclave2);
    formPerfiles->addRow(ChOp);
    formPerfiles->addRow(ChDef);

    CmdAp = new QPushButton(QStringLiteral("Agregar"), this);
    CmdMp = new QPushButton(QStringLiteral("Modificar"), this);
    CmdEp = new QPushButton(QStringLiteral("Eliminar"), this);
    cmdGP = new QPushButton(QStringLiteral("Grabar"), this);
    CmdCp = new QPushButton(QStringLiteral("Cancelar"), this);
    CmdSp = new QPushButton(QStringLiteral("Salir"), this);
    CmdVer = new QPushButton(QStringLiteral("Ver Todos"), this);

    frtod = new QWidget(this);
    ListCli = new ui::ReportGrid(frtod);
    ListCli->applyStandardLook();
    ListCli->setMultipleSelection(true);
    LblNotif = new QLabel(QStringLiteral("Para poder auditar los viajes anonimos debe crear el operario anonimo"), frtod);
    cmdAnonimo = new QPushButton(QStringLiteral("Crear Operario Anonimo"), frtod);
    CmdSAl = new QPushButton(QStringLiteral("Salir"), frtod);
    auto* lista = new QVBoxLayout(frtod);
    lista->setContentsMargins(0, 0, 0, 0);
    lista->addWidget(ListCli);
    lista->addWidget(LblNotif);
    lista->addLayout(ui::filaBotones({cmdAnonimo}, {CmdSAl}));
    frtod->hide();

    auto* marcos = new QHBoxLayout;
    marcos->addWidget(FrDatos);
    marcos->addWidget(FrPerfiles);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("* : Requerido"), this));
    layout->addLayout(dni);
    layout->addLayout(marcos);
    layout->addLayout(ui::filaBotones({CmdVer}, {CmdAp, CmdMp, CmdEp, cmdGP, CmdCp, CmdSp}));
    layout->addWidget(frtod, 1);
    setMinimumWidth(760);

    connect(CmdBuscar, &QPushButton::clicked, this, &frmCrearUsuario::CmdBuscar_Click);
    connect(CmdAp, &QPushButton::clicked, this, &frmCrearUsuario::CmdAp_Click);
    connect(CmdMp, &QPushButton::clicked, this, &frmCrearUsuario::CmdMp_Click);
    connect(CmdEp, &QPushButton::clicked, this, &frmCrearUsuario::CmdEp_Click);
    connect(cmdGP, &QPushButton::clicked, this, &frmCrearUsuario::cmdGP_Click);
    connect(CmdCp, &QPushButton::clicked, this, &frmCrearUsuario::CmdCp_Click);
    connect(CmdSp, &QPushButton::clicked, this, &QWidget::close);
    // After Form_Load, "Grabar" is enabled just while an edit is open, so its state stands for
    // "there are unsaved changes". The lambda is asked when the window is closing, not here.
    ui::preguntarAlCerrar(this, [this] { return cmdGP->isEnabled(); },
                          {QStringLiteral("Esta seguro de salir sin guardar los cambios???"), QStringLiteral("Salir???"),
                           MsgIcon::Information});
    connect(CmdVer, &QPushButton::clicked, this, &frmCrearUsuario::CmdVer_Click);
    connect(cmdAnonimo, &QPushButton::clicked, this, &frmCrearUsuario::cmdAnonimo_Click);
    // This "Salir" hides the list panel and leaves the window open, unlike CmdSp.
    connect(CmdSAl, &QPushButton::clicked, frtod, &QWidget::hide);
    connect(ListCli, &ui::ReportGrid::columnClicked, ListCli, &ui::ReportGrid::sortByToggling);
    // Picking from the list works when idle, so that a double click cannot replace the boxes of a
    // user being edited. The DNI goes through the normal search, which also sets the id and the
    // buttons; a user listed as "099" ends up as "99" in the box once found.
    connect(ListCli, &ui::ReportGrid::rowDoubleClicked, this, [this](ui::Fila* fila, ui::Columna*, ui::Item*) {
        if (Modo_Edicion != 2 || !fila || !fila->record())
            return;
        TxtDni->setText(fila->record()->item(0)->text());
        CmdBuscar_Click();
        frtod->hide();
    });
    for (QLineEdit* box : {txtApellido, TxtNombre, txtCalle})
        connect(box, &QLineEdit::editingFinished, this, [box] { box->setText(nombrePropio(box->text())); });
    for (QWidget* w : {static_cast<QWidget*>(TxtDni), static_cast<QWidget*>(txtApellido), static_cast<QWidget*>(TxtNombre),
                       static_cast<QWidget*>(txtCalle), static_cast<QWidget*>(Tel), static_cast<QWidget*>(CmbTipo),
                       static_cast<QWidget*>(TxtNick), static_cast<QWidget*>(TxtClave), static_cast<QWidget*>(Txtclave2)})
        w->installEventFilter(this);
}

// Puts the window in its idle state, with search and "Agregar" available and the frames locked. If
// the types cannot be read, the error is shown and the window stays usable with an empty combo.
void frmCrearUsuario::Form_Load()
{
    Modo_Edicion = 2;
    CmbTipo->clear();
    try {
        for (const auto& [id, nombre] : tiposDeUsuario(core::conexion()))
            CmbTipo->addItem(nombre, id);
    } catch (const AppError& e) {
        kErrores.show(e);
    }
    // Starts on the first type; -1 is Qt's index for "nothing chosen", used when the combo is
    // empty.
    CmbTipo->setCurrentIndex(CmbTipo->count() > 0 ? 0 : -1);
    estado(true, true, false, false, false, false);
}

// The type's database id, which Form_Load stored as the item's data, not its position in the
// combo. With no item chosen it gives 0.
int frmCrearUsuario::Id_Tipo_Elegido() const
{
    return CmbTipo->currentIndex() < 0 ? 0 : CmbTipo->currentData().toInt();
}

// The one place that switches the buttons and frames. "Cancelar" has no flag of its own and
// follows `grabar`, so an edit that can be saved can also be abandoned. Callers that must leave
// the search button as it is pass CmdBuscar->isEnabled(). Adding, for example, is (false, false,
// false, false, true, true): just "Grabar", "Cancelar" and both frames.
void frmCrearUsuario::estado(bool buscar, bool agregar, bool modificar, bool eliminar, bool grabar, bool marcos)
{
    CmdBuscar->setEnabled(buscar);
    CmdAp->setEnabled(agregar);
    CmdMp->setEnabled(modificar);
    CmdEp->setEnabled(eliminar);
    cmdGP->setEnabled(grabar);
    CmdCp->setEnabled(grabar);
    FrDatos->setEnabled(marcos);
    FrPerfiles->setEnabled(marcos);
}

// The phone box is set up again after the general clearing, so that it ends up empty with its mask
// in place.
void frmCrearUsuario::vaciar()
{
    core::Limpiar_Textos(this);
    Tel->setInputMask(kMascaraTelefono);
    Tel->clear();
}

// Matches on the id kept as item data. findData gives -1 for an id that is not listed, and the
// combo then stays where it was.
void frmCrearUsuario::Mostrar_Tipo_Usuario(int idTipo)
{
    const int i = CmbTipo->findData(idTipo);
    if (i >= 0)
        CmbTipo->setCurrentIndex(i);
}

// Loads the user with the typed DNI into the boxes, still locked, and enables "Modificar" and
// "Eliminar". A DNI that cannot be read as a number is treated like one that nobody has: the boxes
// are emptied and those two buttons go off.
void frmCrearUsuario::CmdBuscar_Click()
{
    if (TxtDni->text().trimmed().isEmpty()) {
        dialogs().info(QStringLiteral("Debe ingresar un Numero para poder concretar la busqueda"), QStringLiteral("Buscar Usuario"));
        TxtDni->setFocus();
        return;
    }
    const std::optional<double> dni = core::leerNumero(TxtDni->text());
    try {
        const std::optional<Usuario> u = dni ? buscarUsuario(core::conexion(), *dni) : std::nullopt;
        if (!u) {
            dialogs().info(QStringLiteral("El Usuario no existe"), QStringLiteral("Buscar Usuario"));
            vaciar();
            estado(CmdBuscar->isEnabled(), true, false, false, false, false);
            return;
        }
        Mostrar_Tipo_Usuario(u->id_tipo_usuario);
        txtApellido->setText(u->apellido);
        TxtNombre->setText(u->nombre);
        // Goes through an integer because QString::number on a double keeps six significant
        // digits: 30123456 would show as "3.01235e+07".
        TxtDni->setText(QString::number(qint64(u->dni)));
        txtCalle->setText(u->direccion);
        Tel->setText(u->telefono);
        // Both boxes get the stored text, so a save that leaves the password alone passes the
        // comparison in cmdGP_Click, and guardarUsuario recognizes the text and keeps the stored
        // hash.
        TxtClave->setText(u->clave);
        Txtclave2->setText(u->clave);
        TxtNick->setText(u->nick);
        Id_Usuario_Actual = u->id;
        ChOp->setChecked(u->operario);
        ChDef->setChecked(u->defa);
        estado(CmdBuscar->isEnabled(), true, true, true, false, false);
    } catch (const AppError& e) {
        kErrores.show(e);
    }
}

// Opens an empty form for a new user. The search is switched off, since the DNI box now takes the
// new user's number; with it off, Enter in that box moves on to the surname instead of searching.
void frmCrearUsuario::CmdAp_Click()
{
    estado(false, false, false, false, true, true);
    vaciar();
    TxtDni->setFocus();
    Modo_Edicion = 1;
    Id_Usuario_Actual = -1;
}

// Unlocks the frames for the user whose DNI is in the box. The lookup confirms that the user is
// still stored and takes the id to save under; the boxes are not filled again.
void frmCrearUsuario::CmdMp_Click()
{
    Modo_Edicion = 0;
    const std::optional<double> dni = core::leerNumero(TxtDni->text());
    try {
        const std::optional<Usuario> u = dni ? buscarUsuario(core::conexion(), *dni) : std::nullopt;
        if (!u) {
            dialogs().info(QStringLiteral("El Usuario a modificar no existe"), QStringLiteral("Modificar Usuario"));
            return;
        }
        Id_Usuario_Actual = u->id;
        estado(CmdBuscar->isEnabled(), false, false, false, true, true);
        TxtDni->setFocus();
    } catch (const AppError& e) {
        kErrores.show(e);
    }
}

// Checks and stores the form, for a new user or a changed one. The order is: passwords equal,
// confirmation, readable DNI, DNI not taken, save. Leaving at one of these steps, or on a database
// error, keeps "Grabar" enabled and the mode unchanged, so the user can correct the boxes and try
// again.
void frmCrearUsuario::cmdGP_Click()
{
    if (TxtClave->text() != Txtclave2->text()) {
        dialogs().message(QStringLiteral("Los pasword que escribio no son iguales.Reiterelos?"), QStringLiteral("Password"),
                          MsgIcon::Warning);
        TxtClave->clear();
        Txtclave2->clear();
        TxtClave->setFocus();
        return;
    }
    const bool nuevo = Modo_Edicion == 1;
    if (nuevo ? dialogs().message(QStringLiteral("Esta seguro de agregar el Usuario"), QStringLiteral("Nuevo Usuario"),
                                  MsgIcon::Information, MsgButtons::YesNo) == MsgResult::No
              : dialogs().message(QStringLiteral("Esta seguro de Modificar el Usuario"), QStringLiteral("Modificar Usuario"),
                                  MsgIcon::Information, MsgButtons::YesNo) == MsgResult::No)
        return;
    const std::optional<double> dni = core::leerNumero(TxtDni->text());
    if (!dni) {
        kErrores.show(AppError(kTiposNoCoinciden, QStringLiteral("No coinciden los tipos")));
        return;
    }
    core::Globales& g = core::globales();
    try {
        // The user's own row must not count as a duplicate: user 5 can be saved again with the DNI
        // he already has. A new user has no row yet, so -1 excludes nobody.
        if (dniEnUso(g.conexion, *dni, nuevo ? -1 : Id_Usuario_Actual)) {
            dialogs().warning(QStringLiteral("Ya existe un Usuario con ese DNI, por favor escriba un DNI distinto"),
                              QStringLiteral("DNI Existente"));
            return;
        }
        // A new user keeps the default id of -1, which tells guardarUsuario to insert. `clave`
        // stays empty in the structure because the typed password travels as a separate argument.
        Usuario u;
        if (!nuevo)
            u.id = Id_Usuario_Actual;
        u.id_tipo_usuario = Id_Tipo_Elegido();
        u.apellido = txtApellido->text();
        u.nombre = TxtNombre->text();
        u.dni = *dni;
        u.direccion = txtCalle->text();
        u.telefono = Tel->text();
        u.nick = TxtNick->text();
        u.operario = ChOp->isChecked();
        u.defa = ChDef->isChecked();
        // Keeps the id returned, so a user just added is from here on known by his stored id.
        Id_Usuario_Actual = guardarUsuario(g.conexion, u, TxtClave->text());
    } catch (const AppError& e) {
        kErrores.show(e);
        return;
    }
    // When the saved DNI is that of the logged-in user, the session's copy of his type is updated
    // too; otherwise it would hold the old type.
    if (*dni == g.login.Dni_Usuario)
        g.login.Tipo_Usuario = Id_Tipo_Elegido();
    // The saved user stays on screen with the frames locked, ready to be modified or deleted.
    estado(true, true, true, true, false, false);
    Modo_Edicion = 2;
}

// Deletes by the DNI in the box, after a confirmation. The operator check box decides whether trip
// assignments go too. On a database error the boxes and buttons stay as they were.
void frmCrearUsuario::CmdEp_Click()
{
    if (dialogs().message(QStringLiteral(" Desea eliminar el Usuario") + TxtDni->text() + QLatin1Char(' '),
                          QStringLiteral("Eliminar Usuario"), MsgIcon::Information, MsgButtons::YesNo) == MsgResult::No)
        return;
    try {
        const std::optional<double> dni = core::leerNumero(TxtDni->text());
        if (dni)
            eliminarUsuario(core::conexion(), *dni, ChOp->isChecked());
    } catch (const AppError& e) {
        // The box's own title says what failed; its text says why.
        kErrores.show(e, QStringLiteral("CmdEp_Click"), QStringLiteral("Error al Borrar Usuario"));
        return;
    }
    estado(CmdBuscar->isEnabled(), true, false, false, false, false);
    vaciar();
}

// Nothing is written before "Grabar", so cancelling needs no database work: it locks the frames,
// empties the boxes and goes back to the buttons of a freshly loaded window.
void frmCrearUsuario::CmdCp_Click()
{
    if (Modo_Edicion == 0)
        Modo_Edicion = 2;
    estado(true, true, false, false, false, false);
    vaciar();
}

void frmCrearUsuario::CmdVer_Click()
{
    frtod->show();
    frtod->setFocus();
    Listar_Usuarios();
}

// Rebuilds the list from the database on each call. The columns are added here as well, so the old
// ones must be cleared first or they would pile up.
void frmCrearUsuario::Listar_Usuarios()
{
    ListCli->clearRecords();
    ListCli->clearColumns();
    ListCli->addColumn(0, QStringLiteral("DNI"), 20);
    ListCli->addColumn(1, QStringLiteral("Apellido y N."), 60);
    ListCli->addColumn(2, QStringLiteral("Tipo Usuario"), 30);
    try {
        // The `shell::` is needed: inside the class, the bare name finds this method instead of
        // the free function.
        for (const LineaUsuario& l : shell::Listar_Usuarios(core::conexion())) {
            // An operator saved before the tablets' passwords were kept apart is marked
            // until his password is typed again.
            ListCli->records().add()->addItems(
                {l.dni, l.sinClaveTableta ? l.nombre + kSinClaveTableta : l.nombre, l.tipo});
            // Id 0 is the anonymous operator. Once it is listed there is nothing left to create,
            // so the notice and its button go away.
            if (l.id == 0) {
                LblNotif->hide();
                cmdAnonimo->hide();
            }
        }
    } catch (const AppError& e) {
        kErrores.show(e);
    }
    ListCli->populate();
}

// The list is read again after the creation, and finding id 0 in it is what hides this button and
// its notice. On an error both stay, so it can be tried again.
void frmCrearUsuario::cmdAnonimo_Click()
{
    try {
        crearOperarioAnonimo(core::conexion());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("cmdAnonimo_Click"));
        return;
    }
    dialogs().info(QStringLiteral("El usuario Anonimo se creo correctamente"), QString::fromLatin1(kProgramTitle));
    Listar_Usuarios();
}

// Every way of closing comes here: "Salir", the title bar's button and Escape, once the
// question on unsaved changes let the window go.
void frmCrearUsuario::reject()
{
    if (Modo_Edicion == 0)
        Modo_Edicion = 2;
    QDialog::reject();
}

// Enter moves along the boxes in their order, to the next one that is enabled;
// in the DNI box it searches.
bool frmCrearUsuario::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // The cast is valid because the other event types have already returned.
    const int tecla = static_cast<QKeyEvent*>(event)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    if (watched == TxtDni && CmdBuscar->isEnabled()) {
        CmdBuscar_Click();
        return true;
    }
    // The order in which Enter travels. cmdGP closes the chain as a target: it has no filter
    // installed, so Enter pressed on it is handled by the dialog as usual.
    const QList<QWidget*> cadena{TxtDni, txtApellido, TxtNombre, txtCalle, Tel, CmbTipo, TxtNick, TxtClave, Txtclave2, cmdGP};
    const int i = int(cadena.indexOf(static_cast<QWidget*>(watched)));
    if (i >= 0 && i + 1 < cadena.size() && cadena[i + 1]->isEnabled())
        cadena[i + 1]->setFocus();
    // Enter is consumed even when the focus did not move. Passed on, it would reach the dialog,
    // which answers it by pressing its default button.
    return true;
}

}  // namespace forrax::shell
