/*
 * Shows the backup mail settings kept for the program's folder and lets the user change them. The
 * constructor reads them once and fills the fields; Grabar gathers the fields into a new
 * AjustesCorreo and writes it back, and closes the dialog as accepted only if that works. Cancelar
 * closes it without writing.
 */
#include "schema/FrmCorreo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WindowErrors.h"
#include "schema/CorreoBackup.h"

namespace forrax::schema {

namespace {
const QString kTitulo = QStringLiteral("Correo de Backups");
const ui::WindowErrors kErrores(QStringLiteral("FrmCorreo"), kTitulo);
}  // namespace

FrmCorreo::FrmCorreo(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCorreo"));
    setWindowTitle(kTitulo);
    const AjustesCorreo a = leerAjustesCorreo(core::globales().carpeta);

    TxtServidor = new QLineEdit(a.servidor.host, this);
    TxtPuerto = new QSpinBox(this);
    // The range comes before the value because a spin box starts at 0 to 99 and clamps: a port of
    // 587 set first would turn into 99.
    TxtPuerto->setRange(1, 65535);
    TxtPuerto->setValue(a.servidor.port);
    ChSeguridad = new QCheckBox(QStringLiteral("Conexión segura (STARTTLS)"), this);
    ChSeguridad->setChecked(a.servidor.tls);
    TxtUsuario = new QLineEdit(a.servidor.usuario, this);
    TxtClave = new QLineEdit(a.servidor.password, this);
    // The stored password is loaded too, shown masked, so that saving another change writes it
    // back unaltered.
    TxtClave->setEchoMode(QLineEdit::Password);
    TxtRemitente = new QLineEdit(a.remitente, this);
    TxtDestinatario = new QLineEdit(a.destinatario, this);
    TxtDestinatario->setPlaceholderText(QStringLiteral("una o más direcciones separadas por ;"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Servidor SMTP:"), TxtServidor);
    form->addRow(QStringLiteral("Puerto:"), TxtPuerto);
    form->addRow(QString(), ChSeguridad);
    form->addRow(QStringLiteral("Usuario:"), TxtUsuario);
    form->addRow(QStringLiteral("Clave:"), TxtClave);
    form->addRow(QStringLiteral("Remitente:"), TxtRemitente);
    form->addRow(QStringLiteral("Destinatario:"), TxtDestinatario);

    CmdGrabar = new QPushButton(QStringLiteral("Grabar"), this);
    CmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ui::filaBotones({}, {CmdGrabar, CmdCancelar}));

    connect(CmdGrabar, &QPushButton::clicked, this, &FrmCorreo::CmdGrabar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmCorreo::CmdGrabar_Click()
{
    // Starts from defaults, not from the settings read earlier, so a setting added to
    // AjustesCorreo needs a field here or saving resets it.
    AjustesCorreo a;
    a.servidor.host = TxtServidor->text();
    a.servidor.port = TxtPuerto->value();
    a.servidor.tls = ChSeguridad->isChecked();
    a.servidor.usuario = TxtUsuario->text();
    a.servidor.password = TxtClave->text();
    a.remitente = TxtRemitente->text();
    a.destinatario = TxtDestinatario->text();
    try {
        guardarAjustesCorreo(core::globales().carpeta, a);
    } catch (const AppError& e) {
        // The dialog stays open with what was typed, so the user can correct it and try again.
        kErrores.show(e, QStringLiteral("CmdGrabar_Click"));
        return;
    }
    accept();
}

}  // namespace forrax::schema
