/*
 * Lets the logged-in user edit his own data and saves it on the way out rather than with a button.
 * Form_Load fills the fields from the row found by the login's DNI; closing goes through reject,
 * guardarAlSalir and guardar, and a false from either of the last two keeps the window open. Two
 * flags steer this: cambiado_ decides whether there is anything to ask about, dniCambiado_ whether
 * the DNI is checked before the password is requested.
 */
#include "shell/FrmDatUsuario.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/FiltroTeclasWidget.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/WindowErrors.h"
#include "shell/DatosUsuario.h"

namespace forrax::shell {

namespace {

constexpr int kTiposNoCoinciden = 13;
const ui::WindowErrors kErrores(QStringLiteral("FrmDatUsuario"));

}  // namespace

FrmDatUsuario::FrmDatUsuario(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmDatUsuario"));
    setWindowTitle(QStringLiteral("Datos de Usuario Logueado"));

    txtApellido = new QLineEdit(this);
    core::aplicarSoloLetras(txtApellido);
    TxtNombre = new QLineEdit(this);
    TxtDni = new QLineEdit(this);
    core::aplicarSoloNumeros(TxtDni);
    txtCalle = new QLineEdit(this);
    Tel = new QLineEdit(this);
    Tel->setInputMask(kMascaraTelefono);
    TxtNick = new QLineEdit(this);

    auto* datos = new QFormLayout;
    datos->addRow(QStringLiteral("* Apellido "), txtApellido);
    datos->addRow(QStringLiteral("*  Nombre "), TxtNombre);
    datos->addRow(QStringLiteral("* DNI Nº"), TxtDni);
    datos->addRow(QStringLiteral("* Dirección"), txtCalle);
    datos->addRow(QStringLiteral("Telefono"), Tel);
    datos->addRow(QStringLiteral("Nick"), TxtNick);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(new QLabel(QStringLiteral("* : Requerido"), this));
    capa->addLayout(datos);
    setMinimumWidth(420);

    // Only what the user types counts as a change, not what the window loads.
    for (QLineEdit* box : {txtApellido, TxtNombre, TxtDni, txtCalle, Tel, TxtNick})
        connect(box, &QLineEdit::textEdited, this, [this] { cambiado_ = true; });
    connect(TxtDni, &QLineEdit::textEdited, this, [this] { dniCambiado_ = true; });
}

void FrmDatUsuario::Form_Load()
{
    cambiado_ = false;
    dniCambiado_ = false;
    // Emptied first, so that a failed or fruitless search does not leave the data of an earlier
    // load behind.
    usuario_ = {};
    for (QLineEdit* box : {txtApellido, TxtNombre, TxtDni, txtCalle, TxtNick})
        box->clear();
    Tel->setText(QString());
    const double dni = core::globales().login.Dni_Usuario;
    // The DNI is held as a double; going through qint64 prints all its digits, where
    // QString::number on the double itself would turn 12345678 into 1.23457e+07.
    TxtDni->setText(QString::number(qint64(dni)));
    try {
        const std::optional<Usuario> u = buscarUsuario(core::conexion(), dni);
        if (!u) {
            dialogs().info(QStringLiteral("El Usuario no existe"), QStringLiteral("Buscar Usuario"));
            return;
        }
        usuario_ = *u;
    } catch (const AppError& e) {
        kErrores.show(e);
        return;
    }
    txtApellido->setText(usuario_.apellido);
    TxtNombre->setText(usuario_.nombre);
    TxtDni->setText(QString::number(qint64(usuario_.dni)));
    txtCalle->setText(usuario_.direccion);
    Tel->setText(usuario_.telefono);
    TxtNick->setText(usuario_.nick);
}

void FrmDatUsuario::reject()
{
    // QDialog sends both Esc and the title bar's close button here, so this one test covers them.
    if (guardarAlSalir())
        QDialog::reject();
}

// True when the window may close: nothing changed, the change was saved, or the
// user chose not to save it.
bool FrmDatUsuario::guardarAlSalir()
{
    if (!cambiado_)
        return true;
    // Answering No lets the window close and drops the edits; they were never copied into
    // usuario_.
    if (dialogs().message(QStringLiteral("Desea Modificar el Usuario"), QStringLiteral("Modificar Usuario"),
                          MsgIcon::Information, MsgButtons::YesNo) == MsgResult::No)
        return true;
    // Text that cannot be read as a number stops the save here, before the password is asked for,
    // and sends the user back to the DNI box.
    const std::optional<double> dni = core::leerNumero(TxtDni->text());
    if (!dni) {
        kErrores.show(AppError(kTiposNoCoinciden, QStringLiteral("No coinciden los tipos")));
        TxtDni->setFocus();
        return false;
    }
    try {
        return guardar(*dni);
    } catch (const AppError& e) {
        kErrores.show(e);
        return false;
    }
}

bool FrmDatUsuario::guardar(double dni)
{
    db::Conexion& conexion = core::conexion();
    // The user's own DNI, typed again, is his and no one else's.
    if (dniCambiado_ && dniEnUso(conexion, dni, usuario_.id)) {
        dniExistente();
        return false;
    }
    const std::optional<QString> clave = dialogs().input(QStringLiteral("Ingrese su password de acceso"),
                                                         QStringLiteral("Control de Password"), QString(), true);
    // No value means the password box was cancelled, which keeps the window and its edits. An
    // empty password is still a value and goes on to be checked.
    if (!clave)
        return false;
    // Starts from the loaded row, so the id and the fields this window does not show go along
    // unchanged.
    Usuario datos = usuario_;
    datos.apellido = txtApellido->text();
    datos.nombre = TxtNombre->text();
    datos.dni = dni;
    datos.direccion = txtCalle->text();
    datos.telefono = Tel->text();
    datos.nick = TxtNick->text();
    // The DNI is checked again inside the transaction, whether or not it was edited: another user
    // may have taken it while the password box was open.
    switch (guardarDatosPropios(conexion, datos, *clave)) {
    case GuardadoDatos::DniExistente:
        dniExistente();
        return false;
    case GuardadoDatos::ClaveIncorrecta:
        // The edits stay on screen: the user may type the password again or leave them.
        dialogs().critical(QStringLiteral("El password ingresado no es correcto, la operacion se cancelara "),
                           QStringLiteral("Password Incorrecto"));
        return false;
    case GuardadoDatos::Guardado:
        break;
    }
    usuario_ = datos;
    cambiado_ = false;
    dniCambiado_ = false;
    // The login must follow the saved row: Form_Load looks the user up by Dni_Usuario, and the old
    // DNI would no longer find him.
    core::EstadoLogin& login = core::globales().login;
    login.Dni_Usuario = dni;
    login.Nombre_Usuario = datos.apellido + QStringLiteral(", ") + datos.nombre;
    return true;
}

void FrmDatUsuario::dniExistente()
{
    dialogs().warning(QStringLiteral("Ya existe un Usuario con ese DNI, por favor escriba un DNI distinto"),
                      QStringLiteral("DNI Existente"));
    TxtDni->setFocus();
}

}  // namespace forrax::shell
