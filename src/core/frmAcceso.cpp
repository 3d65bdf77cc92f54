/*
 * Builds the login dialog and carries it from an unopened database to a filled-in session. The
 * constructor only lays out controls, so the caller has to run Form_Load, which opens the database
 * through Conectar and abrir and then lets Cargar_Usuarios choose the login page or the
 * first-administrator page. Both pages end in ingresar, which writes the user into globales() and
 * accepts the dialog. The connection and its settings live in globales() too, so they outlast the
 * window. Picking another connection replaces those settings and runs Form_Load again.
 */
#include "core/frmAcceso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ProgramVersion.h"
#include "core/Acceso.h"
#include "core/FrmConexion.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WindowErrors.h"
#include "schema/Backup.h"
#include "schema/CrearBase.h"
#include "schema/TrabajoEnCarpeta.h"
#include "schema/VersionBase.h"

namespace forrax::core {

namespace {

const QString kTitulo = QStringLiteral("Acceso");
// Built from kTitulo, so it has to stay below it: objects at namespace scope are initialised in
// the order they are written.
const ui::WindowErrors kErrores(QStringLiteral("frmAcceso"), kTitulo);

QLineEdit* passwordBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

}  // namespace

frmAcceso::frmAcceso(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QString::fromLatin1(kProgramTitle) + QStringLiteral(" - Acceso"));
    setObjectName(QStringLiteral("frmAcceso"));

    LblEmpresa = new QLabel(this);
    LblEmpresa->setAlignment(Qt::AlignCenter);
    QFont font = LblEmpresa->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    LblEmpresa->setFont(font);

    Paginas = new QStackedWidget(this);

    auto* ingreso = new QWidget(Paginas);
    CmbUsuario = new QComboBox(ingreso);
    TxtClave = passwordBox(ingreso);
    ChActualizar = new QCheckBox(QStringLiteral("Buscar actualizaciones"), ingreso);
    auto* formIngreso = new QFormLayout(ingreso);
    formIngreso->addRow(QStringLiteral("Usuario:"), CmbUsuario);
    formIngreso->addRow(QStringLiteral("Clave:"), TxtClave);
    formIngreso->addRow(QString(), ChActualizar);
    CmdAceptar = new QPushButton(QStringLiteral("Aceptar"), ingreso);
    CmdAceptar->setDefault(true);
    formIngreso->addRow(QString(), CmdAceptar);

    auto* primer = new QWidget(Paginas);
    auto* aviso = new QLabel(QStringLiteral("La base de datos no tiene usuarios.\nCree el primer administrador del sistema."), primer);
    TxtNuevoNick = new QLineEdit(primer);
    TxtNuevaClave = passwordBox(primer);
    TxtRepetirClave = passwordBox(primer);
    TxtApellido = new QLineEdit(primer);
    TxtNombre = new QLineEdit(primer);
    CmdCrear = new QPushButton(QStringLiteral("Crear Administrador"), primer);
    auto* formPrimer = new QFormLayout(primer);
    formPrimer->addRow(aviso);
    formPrimer->addRow(QStringLiteral("Nick:"), TxtNuevoNick);
    formPrimer->addRow(QStringLiteral("Clave:"), TxtNuevaClave);
    formPrimer->addRow(QStringLiteral("Repetir clave:"), TxtRepetirClave);
    formPrimer->addRow(QStringLiteral("Apellido:"), TxtApellido);
    formPrimer->addRow(QStringLiteral("Nombre:"), TxtNombre);
    formPrimer->addRow(QString(), CmdCrear);

    // The order fixes the page numbers, 0 for login and 1 for the first administrator, which
    // Cargar_Usuarios and pidePrimerAdministrador rely on.
    Paginas->addWidget(ingreso);
    Paginas->addWidget(primer);

    CmdConexion = new QPushButton(QStringLiteral("Conexión..."), this);
    CmdSalir = new QPushButton(QStringLiteral("Salir"), this);

    auto* version = new QLabel(QStringLiteral("Versión: ") + QString::fromLatin1(kVersionText), this);
    version->setAlignment(Qt::AlignRight);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblEmpresa);
    layout->addWidget(Paginas);
    layout->addLayout(ui::filaBotones({CmdConexion}, {CmdSalir}));
    layout->addWidget(version);
    setMinimumWidth(380);

    connect(CmdAceptar, &QPushButton::clicked, this, &frmAcceso::CmdAceptar_Click);
    connect(CmdCrear, &QPushButton::clicked, this, &frmAcceso::CmdCrear_Click);
    connect(CmdConexion, &QPushButton::clicked, this, &frmAcceso::CmdConexion_Click);
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the answer from the page on show, so it means something only once Cargar_Usuarios has run;
// until then page 0 is current and it gives false.
bool frmAcceso::pidePrimerAdministrador() const
{
    return Paginas->currentIndex() == 1;
}

void frmAcceso::Form_Load()
{
    // Changing the user keeps the connection in use.
    CmdConexion->setVisible(globales().Cambio_Usuario != 1);
    // With Cambio_Usuario at 1 the test stops before Conectar and the open connection stays. After
    // a failed opening the window remains with Aceptar and Crear disabled, and Conexión is the way
    // to try other settings.
    if (globales().Cambio_Usuario != 1 && !Conectar())
        return;
    conectada_ = true;
    Cargar_Usuarios();
}

bool frmAcceso::Conectar()
{
    conectada_ = abrir();
    CmdAceptar->setEnabled(conectada_);
    CmdCrear->setEnabled(conectada_);
    return conectada_;
}

// Puts its questions before touching the database, then opens it, checks its version and cleans
// up, in that order. A false result has already been explained to the user, or follows from an
// answer of no.
bool frmAcceso::abrir()
{
    Globales& g = globales();
    const db::ConnectionSettings ajustes = g.configuracion.ajustes(g.Ruta_BD, g.configuracion.Base_BD);
    const bool local = ajustes.engine == db::Engine::Sqlite;
    // Stays false for a server and for a file that exists, so abrirBase is asked to create one
    // only for a missing local file.
    bool crear = false;
    if (local && !QFileInfo::exists(ajustes.path)) {
        // The default file of the program's folder is made on the first start; any
        // other missing file may be a mistyped path, so the user decides.
        crear = ajustes.path == rutaBaseLocalPredeterminada(g.carpeta) ||
                dialogs().askYesNo(QStringLiteral("No existe la base de datos \"%1\".\n¿Desea crear una base de datos nueva?")
                                       .arg(ajustes.path),
                                   kTitulo);
        if (!crear)
            return false;
    }
    if (local && pareceAbiertaEnOtroEquipo(ajustes.path)) {
        const QString texto = QStringLiteral("La base de datos \"%1\" parece abierta en otro equipo.").arg(ajustes.path);
        // Without Forzar the warning ends the attempt; with it the user may decide to go on.
        if (!g.configuracion.Forzar) {
            dialogs().warning(texto + QStringLiteral("\nCiérrela en ese equipo y vuelva a intentarlo."), kTitulo);
            return false;
        }
        if (!dialogs().askYesNo(texto + QStringLiteral("\n¿Desea abrirla de todas formas?"), kTitulo))
            return false;
    }
    try {
        schema::abrirBase(g.conexion, ajustes, crear);
        QString guardada;
        // The version is checked before the clean-up, so a database of a newer program is closed
        // again without that step running on it.
        if (schema::verificarVersion(g.conexion, &guardada) == schema::EstadoVersion::Posterior) {
            g.conexion.close();
            dialogs().critical(schema::textoVersionPosterior(guardada), schema::kTituloVersiones);
            return false;
        }
        schema::limpiarTrabajosInterrumpidos(g.conexion, schema::carpetaBackups(g.carpeta));
        LblEmpresa->setText(nombreEmpresa(g.conexion));
        return true;
    } catch (const AppError& error) {
        // An AppError from the clean-up or from reading the company name ends here too, not just
        // one from the opening.
        const QString lugar = local ? QStringLiteral("el archivo \"%1\"").arg(ajustes.path)
                                    : QStringLiteral("la base \"%1\" del servidor %2").arg(ajustes.database, ajustes.host);
        dialogs().critical(QStringLiteral("No se pudo abrir %1.\n%2").arg(lugar, error.description()),
                           QStringLiteral("Error al conectar"));
        return false;
    }
}

void frmAcceso::Cargar_Usuarios()
{
    CmbUsuario->clear();
    try {
        const QVector<UsuarioLista> usuarios = usuariosParaIngreso(conexion());
        for (const UsuarioLista& u : usuarios) {
            CmbUsuario->addItem(u.nick, u.id);
            // The item just added is the last, count() - 1. With no default user the first one
            // stays selected; with several the last one wins.
            if (u.porDefecto)
                CmbUsuario->setCurrentIndex(CmbUsuario->count() - 1);
        }
        Paginas->setCurrentIndex(soloOperarioAnonimo(conexion()) ? 1 : 0);
    } catch (const AppError& error) {
        kErrores.show(error, QStringLiteral("Cargar_Usuarios"));
    }
}

void frmAcceso::CmdAceptar_Click()
{
    if (!conectada_)
        return;
    // ingresar gives false only when autenticar finds no user; after an error it has reported
    // itself, the password stays in the box and no second message follows.
    if (!ingresar(CmbUsuario->currentText(), TxtClave->text())) {
        dialogs().warning(QStringLiteral("El usuario o la clave no son correctos."), kTitulo);
        TxtClave->clear();
        TxtClave->setFocus();
    }
}

void frmAcceso::CmdCrear_Click()
{
    if (!conectada_)
        return;
    // Compared before the database is touched, so a typing slip creates no user.
    if (TxtNuevaClave->text() != TxtRepetirClave->text()) {
        dialogs().warning(QStringLiteral("Las claves ingresadas no coinciden."), kTitulo);
        return;
    }
    try {
        crearPrimerAdministrador(conexion(), TxtNuevoNick->text(), TxtNuevaClave->text(), TxtApellido->text(),
                                 TxtNombre->text());
    } catch (const AdministradorRechazado& rechazo) {
        dialogs().warning(rechazo.description(), kTitulo);
        return;
    } catch (const AppError& error) {
        kErrores.show(error, QStringLiteral("CmdCrear_Click"));
        return;
    }
    // Goes through the normal login, so the session data is filled in one place.
    ingresar(TxtNuevoNick->text(), TxtNuevaClave->text());
}

bool frmAcceso::ingresar(const QString& nick, const QString& clave)
{
    Globales& g = globales();
    std::optional<UsuarioIngresado> usuario;
    try {
        usuario = autenticar(g.conexion, nick, clave);
    } catch (const AppError& error) {
        kErrores.show(error, QStringLiteral("CmdAceptar_Click"));
        return true;  // the failure is reported; not a wrong password
    }
    if (!usuario)
        return false;
    // Written only once autenticar has returned a user, so a failed change of user leaves the
    // earlier login in force.
    g.login.Id_Usuario = usuario->id;
    g.login.Nick_Usuario = usuario->nick;
    g.login.Tipo_Usuario = usuario->tipo;
    g.login.Dni_Usuario = usuario->dni;
    g.login.Nombre_Usuario = usuario->nombre;
    g.Buscar_Actualizaciones = ChActualizar->isChecked();
    // Ends the change-of-user mode, or the next Form_Load would skip opening the connection.
    g.Cambio_Usuario = 0;
    // Last, so that the code waiting on the dialog finds the session complete.
    accept();
    return true;
}

void frmAcceso::CmdConexion_Click()
{
    FrmConexion ventana(this);
    if (ventana.exec() != QDialog::Accepted)
        return;
    Globales& g = globales();
    // Settings are read back from the program's folder, while the path comes from the dialog; both
    // must be set before Form_Load, since abrir builds its connection from them.
    g.configuracion = ConfiguracionConexion::leer(g.carpeta);
    g.Ruta_BD = ventana.rutaElegida();
    Form_Load();
}

}  // namespace forrax::core
