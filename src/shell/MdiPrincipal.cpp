#include "shell/MdiPrincipal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ProgramVersion.h"
#include "core/Globales.h"
#include "core/frmAcceso.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/Cinta.h"
#include "platform/ui/IconosPorId.h"
#include "schema/Backup.h"
#include "schema/BackupEnUso.h"
#include "schema/Cierre.h"
#include "schema/frmMantenimiento.h"
#include "shell/Barras.h"
#include "shell/ModeloCinta.h"

namespace forrax::shell {

namespace {
const QString kFormulario = QStringLiteral("Formulario MdiPrincipal");
}

MdiPrincipal::MdiPrincipal(QWidget* parent)
    : QMainWindow(parent), area_(new QMdiArea(this)), cinta_(new ui::Cinta(this)), barraMensajes_(new QWidget(this)),
      ventanas_(area_)
{
    setObjectName(QStringLiteral("MdiPrincipal"));
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    cinta_->setIconos(ui::iconoPorId);
    setMenuWidget(cinta_);
    connect(cinta_, &ui::Cinta::ejecutado, this,
            [this](int id, const QString& caption, const QString& clave) { CommandBars_Execute({id, caption, clave}); });

    barraMensajes_->setObjectName(QStringLiteral("BarraMensajes"));
    barraMensajes_->setAutoFillBackground(true);
    LblMensaje = new QLabel(barraMensajes_);
    QFont negrita = LblMensaje->font();
    negrita.setBold(true);
    LblMensaje->setFont(negrita);
    CmdSalirBackup = new QPushButton(QStringLiteral("Salir del Backup"), barraMensajes_);
    CmdSalirBackup->setToolTip(QStringLiteral("Vuelve a la base de datos convencional"));
    CmdCrearBackup = new QPushButton(QStringLiteral("Crear BD_TMP"), barraMensajes_);
    CmdCrearBackup->setToolTip(QStringLiteral("Crea un backup en la carpeta seleccionada para backup automaticos"));
    CmdCerrarBarra = new QToolButton(barraMensajes_);
    CmdCerrarBarra->setText(QStringLiteral("✕"));
    CmdCerrarBarra->setToolTip(QStringLiteral("Cerrar Barra"));
    CmdCerrarBarra->setAutoRaise(true);
    auto* fila = new QHBoxLayout(barraMensajes_);
    fila->setContentsMargins(8, 3, 4, 3);
    fila->addWidget(LblMensaje, 1);
    fila->addWidget(CmdSalirBackup);
    fila->addWidget(CmdCrearBackup);
    fila->addWidget(CmdCerrarBarra);
    connect(CmdSalirBackup, &QPushButton::clicked, this, [this] {
        CommandBars_Execute({ids::SalirDelBackup, CmdSalirBackup->text(), {}});
    });
    connect(CmdCrearBackup, &QPushButton::clicked, this, [this] {
        CommandBars_Execute({ids::Backup, CmdCrearBackup->text(), {}});
    });
    connect(CmdCerrarBarra, &QToolButton::clicked, barraMensajes_, &QWidget::hide);

    auto* centro = new QWidget(this);
    auto* columna = new QVBoxLayout(centro);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->addWidget(barraMensajes_);
    columna->addWidget(area_, 1);
    setCentralWidget(centro);

    PanelUsuario = new QLabel(this);
    PanelFecha = new QLabel(this);
    PanelDatosReales = new QLabel(this);
    statusBar()->addWidget(PanelUsuario);
    statusBar()->addWidget(PanelFecha);
    statusBar()->addWidget(PanelDatosReales, 1);
    statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Versión: ") + QString::fromLatin1(kVersionText), this));

    registrarComandos();
    CreateRibbonBar();
    CreateMessageBar();
    Actualizar_Barra_Estado();
    resize(1280, 800);
}

void MdiPrincipal::CreateRibbonBar()
{
    core::Globales& g = core::globales();
    try {
        cinta_->setContenido(construirCinta(g.conexion, g.login.Tipo_Usuario));
    } catch (const AppError& e) {
        if (e.number() == AppError::kObjectClosed)
            QApplication::exit(1);  // no database behind the ribbon: nothing can work
        dialogs().critical(mensajeError(e, QStringLiteral("CreateRibbonBar"), QStringLiteral("Formulario MdiPrincipal")),
                           windowTitle());
    }
}

void MdiPrincipal::CreateMessageBar()
{
    const BarraMensajes barra = barraMensajes(core::globales());
    LblMensaje->setText(barra.texto);
    CmdSalirBackup->setVisible(barra.salirDelBackup);
    CmdCrearBackup->setVisible(barra.crearBackup);
    barraMensajes_->show();
}

void MdiPrincipal::Actualizar_Barra_Estado()
{
    core::Globales& g = core::globales();
    PanelUsuario->setText(QStringLiteral("Usuario: ") + g.login.Nombre_Usuario);
    PanelUsuario->setToolTip(QStringLiteral("Usuario:") + g.login.Nombre_Usuario);
    PanelFecha->setText(fechaLarga(QDate::currentDate()));
    try {
        const DatosReales datos = datosReales(g.conexion);
        PanelDatosReales->setText(datos.texto);
        Fecha_Datos_Reales = datos.Fecha_Datos_Reales;
    } catch (const AppError&) {
        // The status bar shows no messages of its own.
    }
}

void MdiPrincipal::CommandBars_Execute(const Comando& comando)
{
    despachador_.ejecutar(comando);
}

void MdiPrincipal::registrarComandos()
{
    Despachador& d = despachador_;
    core::Globales& g = core::globales();
    const auto nada = [](const Comando&) {};

    d.porId(ids::SalirDelBackup, [this, &g](const Comando&) {
        try {
            schema::salirDelBackup(g);
            dialogs().info(QStringLiteral("Ahora esta conectado a: \n") + g.Ruta_BD, windowTitle());
        } catch (const AppError& e) {
            dialogs().critical(mensajeError(e, QStringLiteral("CommandBars_Execute"), kFormulario), windowTitle());
        }
        CreateMessageBar();
        Actualizar_Barra_Estado();
    });
    d.porId(ids::Backup, [this, &g](const Comando&) {
        try {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const schema::AjustesBackup a = schema::leerAjustesBackup(g.conexion);
            const QString cab = schema::Realizar_Backup(g.conexion, schema::carpetaBackups(g.carpeta), !a.No_Reparar, a.Dias_Backup);
            QApplication::restoreOverrideCursor();
            dialogs().info(QStringLiteral("El backup se realizó correctamente en:\n") + cab, QStringLiteral("Backup"));
        } catch (const AppError& e) {
            QApplication::restoreOverrideCursor();
            dialogs().critical(mensajeError(e, QStringLiteral("Realizar_Backup"), kFormulario), QStringLiteral("Backup"));
        }
    });
    d.porId(ids::About, nada, false);
    d.porId(ids::CambiarPuerto, nada);
    d.porId(ids::Nada, nada);
    d.porId(ids::SalirDelPrograma, [this](const Comando&) { close(); }, false);

    d.porClave(QStringLiteral("creback"), [this](const Comando&) {
        ventanas_.modal<schema::frmMantenimiento>([](schema::frmMantenimiento& w) {
            w.Modo = 0;
            w.Form_Load();
        });
    });
    d.porClave(QStringLiteral("recback"), [this](const Comando&) {
        ventanas_.modal<schema::frmMantenimiento>([](schema::frmMantenimiento& w) {
            w.Modo = 1;
            w.Form_Load();
        });
        CreateMessageBar();
        Actualizar_Barra_Estado();
    });
    d.porClave(QStringLiteral("cu"), [this, &g](const Comando&) {
        g.Cambio_Usuario = 1;
        core::frmAcceso acceso(this);
        acceso.Form_Load();
        acceso.exec();
        g.Cambio_Usuario = 0;
        CreateRibbonBar();
        Actualizar_Barra_Estado();
    });
    d.porClave(QStringLiteral("cc"), nada);
    d.porClave(QStringLiteral("sal"), [](const Comando&) { QApplication::exit(0); });
}

// Leaves a restored backup, or makes the automatic backup when it is due; a
// backup that fails is reported and the program still closes.
void MdiPrincipal::closeEvent(QCloseEvent* event)
{
    Cerrando = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        schema::alCerrar(core::globales());
        QApplication::restoreOverrideCursor();
    } catch (const AppError& e) {
        QApplication::restoreOverrideCursor();
        dialogs().critical(mensajeError(e, QStringLiteral("Form_Unload"), kFormulario), QStringLiteral("Backup"));
    }
    QMainWindow::closeEvent(event);
}

}  // namespace forrax::shell
