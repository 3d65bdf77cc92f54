/*
 * Runs the backups window in its two modes, making a backup or opening one. The constructor builds
 * the controls of both modes; Form_Load, called once Modo is set, shows those that apply and fills
 * them. TxtCarpeta is the shared state: the list is read from it and the backup is written to it.
 * Long work runs through frmBack::enEspera, which hands the work a progress callback and returns
 * its result. Success closes the window with accept(), while an error is shown and leaves it open
 * for another try.
 */
#include "schema/frmMantenimiento.h"

#include <optional>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Acceso.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/TamanoVentana.h"
#include "platform/ui/WindowErrors.h"
#include "schema/Backup.h"
#include "schema/BackupEnUso.h"
#include "schema/CorreoBackup.h"
#include "schema/FrmCorreo.h"
#include "schema/VersionBase.h"
#include "util/frmBack.h"

namespace forrax::schema {

namespace {
const QString kTitulo = QStringLiteral("Backup");
// Must stay below kTitulo, which it is built from: constants of one source file are initialized in
// the order they are declared.
const ui::WindowErrors kErrores(QStringLiteral("frmMantenimiento"), kTitulo);
}

// Modo is not known yet, so nothing here depends on it, and the title is left empty for Form_Load.
frmMantenimiento::frmMantenimiento(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMantenimiento"));
    LblTitulo = new QLabel(this);
    QFont font = LblTitulo->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    LblTitulo->setFont(font);

    TxtCarpeta = new QLineEdit(this);
    ui::anchoDeSuTexto(*TxtCarpeta);
    CmdExaminar = new QPushButton(QStringLiteral("Examinar..."), this);
    auto* carpeta = new QHBoxLayout;
    carpeta->addWidget(new QLabel(QStringLiteral("Carpeta de backups:"), this));
    carpeta->addWidget(TxtCarpeta, 1);
    carpeta->addWidget(CmdExaminar);

    ChCompactar = new QCheckBox(QStringLiteral("Compactar la base de datos después del backup"), this);
    // Without a caption here, because Mostrar_Correo writes one that depends on the mail settings.
    ChEnviar = new QCheckBox(this);
    CmdCorreo = new QPushButton(QStringLiteral("Correo..."), this);
    auto* correo = new QHBoxLayout;
    correo->addWidget(ChEnviar, 1);
    correo->addWidget(CmdCorreo);
    CmdBackup = new QPushButton(QStringLiteral("Realizar Backup"), this);
    LstBackups = new QListWidget(this);
    CmdAbrir = new QPushButton(QStringLiteral("Abrir Backup"), this);
    CmdSalir = new QPushButton(QStringLiteral("Salir"), this);


    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblTitulo);
    layout->addLayout(carpeta);
    layout->addWidget(ChCompactar);
    layout->addLayout(correo);
    layout->addWidget(LstBackups);
    layout->addLayout(ui::filaBotones({}, {CmdBackup, CmdAbrir, CmdSalir}));
    setMinimumWidth(560);

    connect(CmdExaminar, &QPushButton::clicked, this, &frmMantenimiento::CmdExaminar_Click);
    connect(CmdBackup, &QPushButton::clicked, this, &frmMantenimiento::CmdBackup_Click);
    connect(CmdAbrir, &QPushButton::clicked, this, &frmMantenimiento::CmdAbrir_Click);
    connect(CmdCorreo, &QPushButton::clicked, this, &frmMantenimiento::CmdCorreo_Click);
    // A double click makes its item the current one, which is what CmdAbrir_Click reads.
    connect(LstBackups, &QListWidget::itemDoubleClicked, this, &frmMantenimiento::CmdAbrir_Click);
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

// Modo has to be 0 or 1: any other value would show the opening controls, but CmdExaminar_Click
// refreshes the list for 1 alone.
void frmMantenimiento::Form_Load()
{
    const bool crear = Modo == 0;
    setWindowTitle(crear ? QStringLiteral("Realizar Backup") : QStringLiteral("Recuperar Backup"));
    LblTitulo->setText(crear ? QStringLiteral("Copia de seguridad de la base de datos")
                             : QStringLiteral("Abrir una copia de seguridad (la base de datos actual no se modifica)"));
    ChCompactar->setVisible(crear);
    ChEnviar->setVisible(crear);
    CmdCorreo->setVisible(crear);
    CmdBackup->setVisible(crear);
    LstBackups->setVisible(!crear);
    CmdAbrir->setVisible(!crear);
    // Set before Listar_Backups runs below, since that reads the folder from this field.
    TxtCarpeta->setText(carpetaBackups(core::globales().carpeta));
    try {
        // The stored setting says not to compact, so it is inverted for the box. If it cannot be
        // read, the error is shown and the window goes on with the box as it was.
        ChCompactar->setChecked(!leerAjustesBackup(core::conexion()).No_Reparar);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Form_Load"));
    }
    if (crear)
        Mostrar_Correo();
    else
        Listar_Backups();
}

// Called at load and again after the mail settings are accepted, so caption and box follow the
// settings on disk.
void frmMantenimiento::Mostrar_Correo()
{
    const AjustesCorreo a = leerAjustesCorreo(core::globales().carpeta);
    ChEnviar->setEnabled(a.completo());
    // A tick survives only while the settings are complete, and this never sets one by itself.
    // With incomplete settings the box is cleared as well as disabled, so CmdBackup_Click does not
    // try to send.
    ChEnviar->setChecked(ChEnviar->isChecked() && a.completo());
    ChEnviar->setText(a.completo() ? QStringLiteral("Enviar el backup por correo a ") + a.destinatario
                                   : QStringLiteral("Enviar el backup por correo (configure el correo)"));
}

void frmMantenimiento::CmdCorreo_Click()
{
    FrmCorreo ventana(this);
    if (ventana.exec() == QDialog::Accepted)
        Mostrar_Correo();
}

void frmMantenimiento::Listar_Backups()
{
    LstBackups->clear();
    // The filter matches whole names, so a working file ending in ".cab.part" is not offered.
    // QDir::Time puts the newest first, which makes the row selected below the latest backup.
    const QFileInfoList archivos =
        QDir(TxtCarpeta->text()).entryInfoList({QStringLiteral("*.cab")}, QDir::Files, QDir::Time);
    for (const QFileInfo& archivo : archivos) {
        auto* item = new QListWidgetItem(archivo.fileName(), LstBackups);
        // The full path travels with the item, so opening it does not depend on what is typed in
        // the folder field afterwards.
        item->setData(Qt::UserRole, archivo.absoluteFilePath());
    }
    if (LstBackups->count() > 0)
        LstBackups->setCurrentRow(0);
}

void frmMantenimiento::CmdExaminar_Click()
{
    const QString carpeta = dialogs().chooseFolder(QStringLiteral("Carpeta de backups"), TxtCarpeta->text());
    // Empty means that no folder was chosen; field and list stay as they were.
    if (carpeta.isEmpty())
        return;
    TxtCarpeta->setText(carpeta);
    if (Modo == 1)
        Listar_Backups();
}

// Two levels of error handling: the outer one covers the backup itself and keeps the window open,
// the inner one covers the mail.
void frmMantenimiento::CmdBackup_Click()
{
    core::Globales& g = core::globales();
    try {
        // Saved before the work starts, so the folder is remembered even when the backup then
        // fails.
        guardarCarpetaBackups(g.carpeta, TxtCarpeta->text());
        const int dias = leerAjustesBackup(g.conexion).Dias_Backup;
        const QString cab = util::frmBack::enEspera([&](const Fase& fase) {
            return Realizar_Backup(g.conexion, TxtCarpeta->text(), ChCompactar->isChecked(), dias, fase);
        });
        QString texto = QStringLiteral("El backup se realizó correctamente en:\n") + cab;
        // The backup is made whatever befalls the mail; a failed mail is told after it.
        std::optional<AppError> sinCorreo;
        if (ChEnviar->isChecked()) {
            // Caught here so that a mail error does not reach the outer handler, which would skip
            // the success message and accept().
            try {
                enviarBackupPorCorreo(leerAjustesCorreo(g.carpeta), cab, core::nombreEmpresa(g.conexion));
                texto += QStringLiteral("\ny se envió por correo.");
            } catch (const AppError& e) {
                // Copied, because the caught error ends with this block and is shown later.
                sinCorreo = e;
            }
        }
        // The good news comes first; the window then closes whether or not the mail went out.
        dialogs().info(texto, kTitulo);
        if (sinCorreo)
            kErrores.show(*sinCorreo, QStringLiteral("CmdBackup_Click"));
        accept();
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdBackup_Click"));
    }
}

void frmMantenimiento::CmdAbrir_Click()
{
    const QListWidgetItem* item = LstBackups->currentItem();
    // Happens when the folder has no backups and so nothing could be selected.
    if (!item) {
        dialogs().warning(QStringLiteral("Elija el backup que desea abrir."), kTitulo);
        return;
    }
    try {
        const QString cab = item->data(Qt::UserRole).toString();
        const QString ruta =
            util::frmBack::enEspera([&cab](const Fase& fase) { return abrirBackup(core::globales(), cab, fase); });
        dialogs().info(QStringLiteral("Ahora esta conectado a: \n") + ruta, kTitulo);
        // Reached only when abrirBackup returned; an exception skips it, so the user can pick
        // another backup.
        accept();
    } catch (const schema::VersionPosterior& e) {
        // This handler must come before the one for AppError, its base class, which would
        // otherwise catch the refusal and show it as an ordinary error under the wrong title.
        dialogs().critical(e.description(), schema::kTituloVersiones);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdAbrir_Click"));
    }
}

}  // namespace forrax::schema
