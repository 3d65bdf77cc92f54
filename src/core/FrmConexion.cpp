/*
 * Lets the user choose between a local database file and a server, test the choice and save it.
 * The constructor fills the boxes from the shared globals, and habilitar keeps enabled just those
 * that belong to the chosen engine. Testing and saving both take their values from configuracion()
 * and rutaElegida(), so what is tested is what would be saved. Cancelling rejects the dialog
 * without saving.
 */
#include "core/FrmConexion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/Acceso.h"
#include "core/ConfiguracionConexion.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WindowErrors.h"

namespace forrax::core {

namespace {
const QString kTitulo = QStringLiteral("Configuración de Conexión");
const ui::WindowErrors kErrores(QStringLiteral("FrmConexion"), kTitulo);
// These two values travel as the data of the engine list and end up in Tipo_Conexion, so they are
// stored settings and not captions; changing their spelling would break the match with settings
// already saved.
const QString kLocal = QStringLiteral("Acces");
const QString kServidor = QStringLiteral("MySQL");
}

FrmConexion::FrmConexion(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(kTitulo);
    setObjectName(QStringLiteral("FrmConexion"));
    const Globales& g = globales();

    CmbMotor = new QComboBox(this);
    CmbMotor->addItem(QStringLiteral("Base de datos local"), kLocal);
    CmbMotor->addItem(QStringLiteral("Servidor MariaDB / MySQL"), kServidor);
    // The indexes follow the order of the addItem calls above: 0 is the local database, 1 the
    // server. Any engine other than Sqlite selects the server.
    CmbMotor->setCurrentIndex(db::ConnectionSettings::engineFor(g.configuracion.Tipo_Conexion) == db::Engine::Sqlite ? 0 : 1);

    TxtRuta = new QLineEdit(g.Ruta_BD, this);
    CmdExaminar = new QPushButton(QStringLiteral("Examinar..."), this);
    auto* ruta = new QHBoxLayout;
    ruta->addWidget(TxtRuta);
    ruta->addWidget(CmdExaminar);

    TxtServidor = new QLineEdit(g.configuracion.Servidor_BD, this);
    TxtPuerto = new QSpinBox(this);
    TxtPuerto->setRange(1, 65535);
    TxtPuerto->setValue(g.configuracion.Puerto_BD);
    TxtBase = new QLineEdit(g.configuracion.Base_BD, this);
    TxtUsuario = new QLineEdit(g.configuracion.Usuario_BD, this);
    TxtClave = new QLineEdit(g.configuracion.Pass_BD, this);
    TxtClave->setEchoMode(QLineEdit::Password);
    ChForzar = new QCheckBox(QStringLiteral("Permitir abrir una base que parece abierta en otro equipo"), this);
    ChForzar->setChecked(g.configuracion.Forzar);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Motor:"), CmbMotor);
    form->addRow(QStringLiteral("Archivo:"), ruta);
    form->addRow(QStringLiteral("Servidor:"), TxtServidor);
    form->addRow(QStringLiteral("Puerto:"), TxtPuerto);
    form->addRow(QStringLiteral("Base:"), TxtBase);
    form->addRow(QStringLiteral("Usuario:"), TxtUsuario);
    form->addRow(QStringLiteral("Clave:"), TxtClave);
    form->addRow(QString(), ChForzar);

    CmdProbar = new QPushButton(QStringLiteral("Probar Conexión"), this);
    CmdGrabar = new QPushButton(QStringLiteral("Grabar"), this);
    CmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ui::filaBotones({CmdProbar}, {CmdGrabar, CmdCancelar}));
    setMinimumWidth(480);

    connect(CmbMotor, &QComboBox::currentIndexChanged, this, &FrmConexion::habilitar);
    connect(CmdExaminar, &QPushButton::clicked, this, &FrmConexion::CmdExaminar_Click);
    connect(CmdProbar, &QPushButton::clicked, this, &FrmConexion::CmdProbar_Click);
    connect(CmdGrabar, &QPushButton::clicked, this, &FrmConexion::CmdGrabar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The first state has to be set by hand: the engine was selected before the signal was
    // connected, so habilitar has not run yet.
    habilitar();
}

void FrmConexion::habilitar()
{
    const bool local = CmbMotor->currentData().toString() == kLocal;
    TxtRuta->setEnabled(local);
    CmdExaminar->setEnabled(local);
    ChForzar->setEnabled(local);
    // The casts give the list a single element type, which the loop needs to deduce it from
    // different widget classes.
    for (QWidget* w : {static_cast<QWidget*>(TxtServidor), static_cast<QWidget*>(TxtPuerto),
                       static_cast<QWidget*>(TxtBase), static_cast<QWidget*>(TxtUsuario), static_cast<QWidget*>(TxtClave)})
        w->setEnabled(!local);
}

// Works on a copy, so calling it to test a connection leaves the shared settings alone. Disabled
// boxes are read too: choosing the local database still keeps the server's details for a later
// switch back.
ConfiguracionConexion FrmConexion::configuracion() const
{
    // What the window does not show (the reports account) is kept as the file has it.
    ConfiguracionConexion c = globales().configuracion;
    c.Tipo_Conexion = CmbMotor->currentData().toString();
    c.Servidor_BD = TxtServidor->text().trimmed();
    c.Puerto_BD = TxtPuerto->value();
    c.Base_BD = TxtBase->text().trimmed();
    c.Usuario_BD = TxtUsuario->text().trimmed();
    // The password is taken exactly as typed, because blanks at its ends may belong to it; the
    // other texts are trimmed.
    c.Pass_BD = TxtClave->text();
    c.Forzar = ChForzar->isChecked();
    return c;
}

QString FrmConexion::rutaElegida() const
{
    return TxtRuta->text().trimmed();
}

void FrmConexion::CmdExaminar_Click()
{
    const QString path = dialogs().openFile(QStringLiteral("Base de datos"), TxtRuta->text(),
                                            QStringLiteral("Base de datos (*.db *.sqlite);;Todos los archivos (*)"));
    // An empty path means that no file was chosen, and the path already in the box stays.
    if (!path.isEmpty())
        TxtRuta->setText(path);
}

void FrmConexion::CmdProbar_Click()
{
    const ConfiguracionConexion c = configuracion();
    // probarConexion answers with the error text, empty when the connection worked. The values
    // come from the boxes, so a test needs no saving first.
    const QString error = probarConexion(c.ajustes(rutaElegida(), c.Base_BD));
    if (error.isEmpty())
        dialogs().info(QStringLiteral("La conexión se realizó correctamente."), kTitulo);
    else
        dialogs().warning(QStringLiteral("No se pudo conectar.\n") + error, kTitulo);
}

void FrmConexion::CmdGrabar_Click()
{
    Globales& g = globales();
    // The order matters: if grabar raises an AppError, cambiarBaseEmpresa does not run. An
    // AppError from either one is shown and the window stays open with what was typed, so the user
    // can correct it and try again. The dialog is accepted only after both have returned.
    try {
        configuracion().grabar(g.carpeta);
        cambiarBaseEmpresa(g.carpeta, g.Ruta_BD, rutaElegida());
    } catch (const AppError& error) {
        kErrores.show(error, QStringLiteral("CmdGrabar_Click"));
        return;
    }
    accept();
}

}  // namespace forrax::core
