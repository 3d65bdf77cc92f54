/*
 * Builds the program's main window and keeps its panels and bars in step with the shared state in
 * core::globales(). Ribbon items, message-bar buttons and the background menu become a Comando for
 * the dispatcher, which runs what registrarComandos put there. Start-up has two stages: the
 * constructor ends in Form_Load, which prepares database, ribbon and look, and a timer then fills
 * the week's panels. The stock alarm is worked out separately and returns through alarmaCalculada.
 * Closing first empties the work area, then waits for that calculation before the backup step.
 */
#include "shell/MdiPrincipal.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "ProgramVersion.h"
#include "core/Abrir_Archivo.h"
#include "core/ConfiguracionConexion.h"
#include "core/Empresa.h"
#include "core/FrmTablero.h"
#include "core/Globales.h"
#include "core/Nube.h"
#include "core/Seteos.h"
#include "core/Sucesos.h"
#include "core/frmAcceso.h"
#include "exchange/NubeCanal.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/AreaTrabajo.h"
#include "platform/ui/Cinta.h"
#include "platform/ui/IconosPorId.h"
#include "platform/ui/PanelInicio.h"
#include "platform/ui/Pieles.h"
#include "platform/ui/TamanoVentana.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"
#include "production/EnvioProduccion.h"
#include "reports/PantallaInicio.h"
#include "reports/PuntajeOperarios.h"
#include "schema/Actualizacion.h"
#include "schema/Actualizaciones.h"
#include "schema/Backup.h"
#include "schema/BackupEnUso.h"
#include "schema/Cierre.h"
#include "schema/frmMantenimiento.h"
#include "shell/Barras.h"
#include "shell/ComandosAlimentos.h"
#include "shell/ComandosAuditoria.h"
#include "shell/ComandosEgresos.h"
#include "shell/ComandosNube.h"
#include "shell/ComandosPrescripciones.h"
#include "shell/ComandosProduccion.h"
#include "shell/ComandosRecetas.h"
#include "shell/ComandosReportes.h"
#include "shell/ComandosRodeos.h"
#include "shell/ComandosStock.h"
#include "shell/ComandosUsuarios.h"
#include "shell/ComandosTableta.h"
#include "shell/ComandosViajes.h"
#include "shell/Fondo.h"
#include "shell/frmCrearUsuario.h"
#include "shell/frmTipoUsuario.h"
#include "shell/ModeloCinta.h"
#include "shell/Paneles.h"
#include "stock/CalculoAlarma.h"
#include "stock/GrillaAlarma.h"
#include "stock/ProyeccionStock.h"
#include "util/CarpetaFtp.h"
#include "util/frmBack.h"

namespace forrax::shell {

namespace {
// Each box of the main window carries a title of its own.
const ui::WindowErrors kErrores(QStringLiteral("MdiPrincipal"));
}

// The widgets, timers and commands are created first and Form_Load runs last, because the start-up
// steps show panels, write labels and start timers. ventanas_ is built from area_, so area_ has to
// be declared before it in the class: members are initialized in declaration order.
MdiPrincipal::MdiPrincipal(QWidget* parent)
    : QMainWindow(parent), area_(new ui::AreaTrabajo(this)), cinta_(new ui::Cinta(this)), barraMensajes_(new QWidget(this)),
      ventanas_(area_)
{
    setObjectName(QStringLiteral("MdiPrincipal"));
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    cinta_->setIconos(ui::iconoPorId);
    setMenuWidget(cinta_);
    connect(cinta_, &ui::Cinta::ejecutado, this,
            [this](int id, const QString& caption, const QString& clave, qint64 referencia) {
                CommandBars_Execute({id, caption, clave, referencia});
            });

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
    // The bar's buttons send the same ids as the menu items, with an empty key, so each action is
    // written once, in registrarComandos.
    connect(CmdSalirBackup, &QPushButton::clicked, this, [this] {
        CommandBars_Execute({ids::SalirDelBackup, CmdSalirBackup->text(), {}});
    });
    connect(CmdCrearBackup, &QPushButton::clicked, this, [this] {
        CommandBars_Execute({ids::Backup, CmdCrearBackup->text(), {}});
    });
    // This hides the bar for the moment, not for the session: the next CreateMessageBar shows it
    // again.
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
    PanelContacto = new QLabel(this);
    QFont cursiva = PanelContacto->font();
    cursiva.setItalic(true);
    PanelContacto->setFont(cursiva);
    statusBar()->addPermanentWidget(PanelContacto);
    statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Versión: ") + QString::fromLatin1(kVersionText), this));

    // The start panels are children of the viewport and no layout manages them, so its resize
    // events, caught in eventFilter, are what keeps them placed.
    area_->viewport()->installEventFilter(this);
    FrAlaPunt = new ui::PanelInicio(QStringLiteral("Puntaje de Operarios"), area_->viewport());
    FrAlaStock = new ui::PanelInicio(QStringLiteral("Alarma de Stock"), area_->viewport());
    FrAlaGra = new ui::PanelInicio(QStringLiteral("Prescripto vs Real"), area_->viewport());
    core::Empresa& empresa = core::globales().empresa;
    // Clearing the flag also stops the refills, as Buscar_Puntaje_OP returns at once without it.
    // The panels are then laid out again, because the layout depends on whether this one is
    // hidden.
    connect(FrAlaPunt, &ui::PanelInicio::cerrado, this, [this, &empresa] {
        empresa.Mostrar_Puntaje_Op = false;
        disponerPaneles();
    });
    connect(FrAlaStock, &ui::PanelInicio::cerrado, this, [&empresa] { empresa.Mostrar_Alarma_Stock = false; });
    connect(FrAlaGra, &ui::PanelInicio::cerrado, this, [&empresa] { empresa.Mostrar_Alarma_Grafico = false; });

    ReportOP = new ui::ReportGrid(FrAlaPunt);
    ReportOP->applyStandardLook();
    FrAlaPunt->contenido()->addWidget(ReportOP);
    LblGrafico = new QLabel(FrAlaGra);
    LblGrafico->setWordWrap(true);
    LblGrafico->hide();
    FrAlaGra->contenido()->addWidget(LblGrafico);
    Chart = new chart::ChartView(FrAlaGra);
    FrAlaGra->contenido()->addWidget(Chart, 1);
    // The point's index becomes a day through the week last drawn, not through the current
    // Fecha_Datos_Reales, which may have moved on since the chart was made.
    connect(Chart, &chart::ChartView::pointDoubleClicked, this,
            [this](chart::PointRef p) { Chart_DblClickHotSpot(reports::diaDelPunto(semanaGrafico_, p.point)); });
    // A window dragged to a new size redraws the chart once, when the dragging pauses.
    TGrafico = new QTimer(this);
    TGrafico->setSingleShot(true);
    // Starting a running timer begins its 300 ms again, so during a drag the count completes after
    // the last resize.
    TGrafico->setInterval(300);
    connect(TGrafico, &QTimer::timeout, this, &MdiPrincipal::Dibujar_Grafico);

    Report = new ui::ReportGrid(FrAlaStock);
    Report->applyStandardLook();
    FrAlaStock->contenido()->addWidget(Report);

    FrSuces = new ui::PanelInicio(QStringLiteral("Sucesos"), area_->viewport());
    ReportSincro = new ui::ReportGrid(FrSuces);
    ReportSincro->applyStandardLook();
    FrSuces->contenido()->addWidget(ReportSincro);
    FrSuces->hide();
    PanelDatosReales->installEventFilter(this);

    T2 = new QTimer(this);
    // Fires once, one second after each start. As it needs a running event loop, the slow work in
    // T2_Timer cannot begin while the constructor is still loading the window.
    T2->setSingleShot(true);
    T2->setInterval(1000);
    connect(T2, &QTimer::timeout, this, &MdiPrincipal::T2_Timer);
    TimeDesc = new QTimer(this);
    // One tick a minute, which is why Contador_Minutos can be compared directly with a number of
    // minutes.
    TimeDesc->setInterval(60000);
    connect(TimeDesc, &QTimer::timeout, this, &MdiPrincipal::TimeDesc_Timer);
    CalculoAlarma = new stock::CalculoAlarma(this);
    connect(CalculoAlarma, &stock::CalculoAlarma::terminado, this, &MdiPrincipal::alarmaCalculada);

    // Registered before Form_Load, so the ribbon it builds already finds its commands in place.
    registrarComandos();
    Crear_Menu_Contextual();
    resize(1280, 800);
    Form_Load();
}

void MdiPrincipal::Form_Load()
{
    // Set by the step that reads the settings and used by the last one. If the settings step ends
    // with kFileNotFound the loop goes on, and aplicarEstilo receives this -1.
    int estilo = -1;
    const std::function<void()> pasos[] = {
        [this] { Inicializar_Usuarios(); },
        [this] {
            programarDescarga();
            T2->start();
        },
        [&estilo] { estilo = core::Seteos(core::globales().carpeta).Estilo_Visual; },
        [this] { Seteos_Menu(); },
        [this, &estilo] { aplicarEstilo(estilo); },
    };
    // The steps depend on this order. A file that is not found skips the rest of its own step and
    // the next one runs; another AppError is shown and ends the loading. Terminado is tested
    // before each step because the ribbon step can find the database closed and end the program.
    for (const auto& paso : pasos) {
        if (Terminado)
            return;
        try {
            paso();
        } catch (const AppError& e) {
            if (e.number() == AppError::kFileNotFound)
                continue;
            kErrores.show(e, QStringLiteral("Form_Load"));
            return;
        }
    }
}

void MdiPrincipal::Seteos_Menu()
{
    // The ribbon goes first because it may discover that the database is gone; then Terminado is
    // set and the rest is skipped. The report commands also receive this method as a callback, so
    // it has to work again after start-up.
    CreateRibbonBar();
    if (Terminado)
        return;
    CreateMessageBar();
    Actualizar_Barra_Estado();
    cargarFondo();
    // The whole free area of the screen, a small one included.
    const QRect pantalla = screen()->availableGeometry();
    move(pantalla.topLeft());
    resize(ui::tamanoInicial(*this, pantalla.size(), pantalla.size()));
}

// Right-clicking the background offers its two commands, which go through the dispatcher.
void MdiPrincipal::Crear_Menu_Contextual()
{
    // The menu is built once and reused; each right-click just pops it up at the pointer, after
    // turning the viewport's position into a screen position.
    MenuContextual = new QMenu(QStringLiteral("Context Menu"), this);
    const std::pair<int, QString> botones[] = {{ids::CambiarFondo, QStringLiteral("Cambiar Fondo")},
                                               {ids::FondoOriginal, QStringLiteral("Fondo Original")}};
    for (const auto& [id, caption] : botones)
        connect(MenuContextual->addAction(caption), &QAction::triggered, this,
                [this, id = id, caption = caption] { CommandBars_Execute({id, caption, {}}); });
    area_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(area_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { MenuContextual->popup(area_->viewport()->mapToGlobal(pos)); });
}

QMdiArea* MdiPrincipal::area() const
{
    return area_;
}

// The schema check, under the wait window when the database needs an upgrade, then
// the company settings and option flags into shared state.
void MdiPrincipal::Inicializar_Usuarios()
{
    core::Globales& g = core::globales();
    try {
        const schema::ResultadoActualizacion actualizacion =
            util::frmBack::enEspera([&g](const schema::Fase& fase) { return schema::Comprobar_Tablas(g.conexion, fase); });
        // A partial upgrade is a warning, not an exception: the settings are read and the program
        // goes on with the tables as they are.
        if (!actualizacion.ok())
            dialogs().warning(QStringLiteral("La base de datos no se pudo actualizar por completo; se volverá a intentar "
                                             "al próximo inicio:\n") +
                                  actualizacion.fallas.join(QLatin1Char('\n')),
                              QStringLiteral("Actualización de la Base de Datos"));
        // Fills the three display flags used just below. Called again after a change of user, this
        // shows a panel closed earlier if the stored setting still asks for it.
        core::leerEmpresa(g.conexion, g.empresa);
        FrAlaPunt->setVisible(g.empresa.Mostrar_Puntaje_Op);
        FrAlaStock->setVisible(g.empresa.Mostrar_Alarma_Stock);
        FrAlaGra->setVisible(g.empresa.Mostrar_Alarma_Grafico);
        core::leerConfiguraciones(g.conexion, g.empresa);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Inicializar_Usuarios"), QStringLiteral("Error en Inicializar_Usuarios "));
    }
    // Outside the try block, so the panels get their places even when the settings could not be
    // read.
    disponerPaneles();
}

void MdiPrincipal::programarDescarga()
{
    core::Empresa& empresa = core::globales().empresa;
    if (empresa.Descarga_Automatica) {
        // Called at start-up and after the control panel closes, when the settings may have
        // changed; counting starts again from zero.
        Contador_Minutos = 0;
        TimeDesc->start();
    } else {
        TimeDesc->stop();
        empresa.Minutos_Descarga = 0;
    }
}

// The start-up tasks of the other parts of the program join here as they come.
void MdiPrincipal::T2_Timer()
{
    // The milkings left pending go to the cloud; a cloud out of reach is tried again at
    // the next start or save, without a word, and without network it is not waited for.
    const core::Globales& g = core::globales();
    if (g.empresa.Sinc_Produccion && exchange::nubeAlcanzable(core::leerAjustesNube(g.carpeta))) {
        std::optional<AppError> fallo;
        {
            // The inner braces end the wait before an error box can appear. The send hands back
            // its failure as a value instead of throwing it, so it can be carried out of the
            // block.
            const util::frmBack::Espera espera(QStringLiteral("Sincronizando Produccion... Por Favor Espere"));
            fallo = production::Enviar_Produccion(true);
        }
        if (fallo)
            kErrores.show(*fallo, QStringLiteral("T2_Timer"));
    }
    // Before the status bar, which shows the date of the latest trip.
    importarViajesAutomaticos();
    // Has to come before the two panels below: it refreshes Fecha_Datos_Reales, the date from
    // which both choose the week they show.
    Actualizar_Barra_Estado();
    // The week's panels are filled here, with the window already on screen, never while it
    // loads. The control panel starts this timer again when it closes.
    Buscar_Puntaje_OP();
    Dibujar_Grafico();
    if (core::globales().Buscar_Actualizaciones)
        buscarActualizaciones();
}

// Asked for at login: a newer version published on the maker's server is announced
// and its download page opened.
void MdiPrincipal::buscarActualizaciones()
{
    const QString titulo = QStringLiteral("Actualizaciones");
    const schema::AjustesActualizacion ajustes = schema::leerAjustesActualizacion(core::globales().carpeta);
    schema::BusquedaActualizacion b;
    {
        // The wait covers just the search on the server; the braces end it before one of the
        // answers below is shown.
        const util::frmBack::Espera espera(QStringLiteral("Comprobando si hay actualizaciones... Por Favor Espere"));
        b = schema::buscarActualizacion(ajustes, QString::fromLatin1(kVersionText), util::listarCarpetaFtp);
    }
    // Three outcomes, tested in this order: the search failed, there is nothing newer, or there is
    // a newer version and the user decides whether to open its page.
    if (!b.error.isEmpty()) {
        dialogs().warning(QStringLiteral("No se pudo comprobar si hay actualizaciones.\n") + b.error, titulo);
        return;
    }
    if (!b.hayNueva) {
        dialogs().info(QStringLiteral("El programa está actualizado."), titulo);
        return;
    }
    if (dialogs().askYesNo(QStringLiteral("Hay una nueva versión del programa (%1).\n¿Desea abrir la página de descarga?")
                               .arg(b.version),
                           titulo))
        QDesktopServices::openUrl(QUrl(ajustes.pagina));
}

void MdiPrincipal::TimeDesc_Timer()
{
    core::Globales& g = core::globales();
    ++Contador_Minutos;
    if (Contador_Minutos >= g.empresa.Minutos_Descarga && g.conexion.isOpen()) {
        // The alarm still being worked out is as fresh as the one the tick asks for.
        if (!CalculoAlarma->enCurso())
            Recalcular_Alarma_Stock();
        Actualizar_Barra_Estado();
    }
}

void MdiPrincipal::Recalcular_Alarma_Stock()
{
    // Zero means that the rows on screen no longer match the stock. Actualizar_Alarma_Stock does
    // nothing while the flag holds another value, so the flag is cleared first.
    core::globales().Alarma_Stock_Lista = 0;
    Actualizar_Alarma_Stock();
}

void MdiPrincipal::Actualizar_Alarma_Stock()
{
    core::Globales& g = core::globales();
    // Nothing starts when the rows are up to date, the database is closed or a calculation is
    // running. In the last case a flag of 0 is left as it is: if stock changes halfway through,
    // Recalcular_Alarma_Stock sets 0 and this returns, then alarmaCalculada finds the 0, drops the
    // old rows and starts again.
    if (g.Alarma_Stock_Lista != 0 || !g.conexion.isOpen() || CalculoAlarma->enCurso())
        return;
    // Marked done now: a change of stock while the rows are worked out sets it back to 0,
    // which makes those rows old.
    g.Alarma_Stock_Lista = 1;
    CalculoAlarma->iniciar(g.conexion.settings(), g.empresa);
}

void MdiPrincipal::alarmaCalculada(const stock::ResultadoAlarma& resultado)
{
    // Done even after a failure, which is told: the next change of stock tries again.
    if (resultado.falla)
        kErrores.show(*resultado.falla, resultado.rutina);
    // Stock changed while these rows were being worked out, so they are not shown; the new
    // calculation will come back here with its own result.
    if (core::globales().Alarma_Stock_Lista == 0) {
        Actualizar_Alarma_Stock();
        return;
    }
    stock::llenarAlarmaStock(*Report, resultado.filas);
    emit alarmaStockLlenada();
}

// Each time the window becomes active the stock alarm is filled when it is due, the
// first time after start-up included.
bool MdiPrincipal::event(QEvent* event)
{
    const bool resultado = QMainWindow::event(event);
    // Not while closing, because closeEvent has already waited for the calculation and a new one
    // would use a database that is being left. Not after Terminado either, when the database is
    // lost.
    if (event->type() == QEvent::WindowActivate && !Cerrando && !Terminado)
        Actualizar_Alarma_Stock();
    return resultado;
}

void MdiPrincipal::aplicarEstilo(int numero)
{
    ui::aplicarPiel(numero);
}

void MdiPrincipal::cargarFondo()
{
    // A missing or unreadable file gives a null image rather than an error. It is still passed to
    // the work area, and Fondo_Personal records 0 for no custom picture or 1 for one loaded.
    const QImage logo(rutaLogo(core::globales().carpeta));
    area_->setImagen(logo);
    Fondo_Personal = logo.isNull() ? 0 : 1;
}

void MdiPrincipal::Elegir_Fondo()
{
    const QString archivo = dialogs().openFile(QStringLiteral("Fondo"), QString(),
                                               QStringLiteral("Archivos de Imágenes (*.bmp *.jpg *.gif *.png)"));
    if (archivo.isEmpty())
        return;
    try {
        // The picture is copied into the program's folder and then loaded from there, so the
        // background survives the removal of the file the user picked.
        Copiar_Logo(archivo, core::globales().carpeta);
        cargarFondo();
    } catch (const AppError& e) {
        if (e.number() == AppError::kFileNotFound)
            return;  // a picture that is no longer there changes nothing, as a cancel
        Fondo_Personal = 0;
        kErrores.show(e, QStringLiteral("Elegir_Fondo"));
    }
}

// The panels follow the work area's size, whatever changed it; the real-data pane
// of the status bar opens the events panel.
bool MdiPrincipal::eventFilter(QObject* watched, QEvent* event)
{
    // The panels move at once, as that is cheap, but the chart waits for the timer because drawing
    // it queries the database. Before the first drawing graficoHecho_ is false, so the resizes of
    // start-up do not query anything.
    if (watched == area_->viewport() && event->type() == QEvent::Resize && !Cerrando) {
        disponerPaneles();
        if (graficoHecho_)
            TGrafico->start();
    }
    if (watched == PanelDatosReales && event->type() == QEvent::MouseButtonRelease)
        StatusBar_PaneClick(4);
    // The events are observed and passed on, not consumed, so the viewport and the label still
    // handle them as usual.
    return QMainWindow::eventFilter(watched, event);
}

void MdiPrincipal::StatusBar_PaneClick(int pane)
{
    if (pane != 4)
        return;
    const QSize area = area_->viewport()->size();
    // Half the area wide and a third high, placed a third from the left with half its own height
    // free below. In an area of 1200 by 900 that is 600 by 300 at x 400 and y 900 - 450 = 450,
    // which leaves 150 underneath.
    FrSuces->resize(area.width() / 2, area.height() / 3);
    FrSuces->move(area.width() / 3, area.height() - FrSuces->height() * 3 / 2);
    FrSuces->show();
    FrSuces->raise();
    Cargar_Sucesos();
}

void MdiPrincipal::Cargar_Sucesos()
{
    ReportSincro->clearRecords();
    // The columns are added on each call, so the earlier ones are removed first; without this,
    // every opening of the panel would add them again.
    ReportSincro->clearColumns();
    ReportSincro->addColumn(0, QStringLiteral("id"), 20);
    ReportSincro->addColumn(1, QStringLiteral("Fecha"), 15);
    ReportSincro->addColumn(2, QStringLiteral("Descripcion"), 150);
    try {
        for (const core::Suceso& s : core::sucesosRecientes(core::conexion()))
            ReportSincro->records().add()->addItems({s.id, s.fecha, s.descripcion});
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Sucesos"), QStringLiteral("Error en Cargar_Sucesos "));
    }
    ReportSincro->populate();
}

void MdiPrincipal::Buscar_Puntaje_OP()
{
    if (!core::globales().empresa.Mostrar_Puntaje_Op)
        return;
    // The week comes from the date of the real data, not from today, so the panel matches the
    // chart, which uses the same date.
    const reports::SemanaInicio semana = reports::semanaInicio(Fecha_Datos_Reales);
    FrAlaPunt->setTitulo(QStringLiteral("Puntaje ") + reports::textoSemana(semana));
    try {
        // The scores are read before the grid is touched, as they are an argument of the call; a
        // failed query leaves the rows already shown.
        reports::llenarGrillaPuntajes(*ReportOP, reports::puntajesOperarios(core::conexion(), semana));
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Buscar_Puntaje_OP"), QStringLiteral("Error %1").arg(e.number()));
    }
}

void MdiPrincipal::Dibujar_Grafico()
{
    const core::Empresa& empresa = core::globales().empresa;
    if (!empresa.Mostrar_Alarma_Grafico)
        return;
    const reports::ModoGrafico modo = reports::modoGrafico(empresa.Modo_Grafico);
    const reports::SemanaInicio semana = reports::semanaInicio(Fecha_Datos_Reales);
    try {
        const QVector<reports::DiaGrafico> dias = reports::semanaGraficada(core::conexion(), semana, modo);
        Chart->draw(reports::graficoInicio(semana, modo, dias));
        // Remembered after the drawing succeeds. When reading fails, the old chart stays on screen
        // together with its own week and mode, so a double click on it still opens the right day.
        semanaGrafico_ = semana;
        modoGrafico_ = modo;
        LblGrafico->hide();
    } catch (const AppError& e) {
        // No box over the start screen: the panel says it and keeps the chart it had.
        LblGrafico->setText(QStringLiteral("No se pudo leer la semana del gráfico: ") + e.description());
        LblGrafico->show();
    }
    // Set after a failure as well, so a later resize tries to draw again.
    graficoHecho_ = true;
    emit graficoDibujado();
}

void MdiPrincipal::Chart_DblClickHotSpot(const QDate& dia)
{
    // The mode of the chart on screen decides what opens, not the current setting. The chart is
    // drawn again afterwards because the window opened may have changed the data it sums; when
    // nothing could be opened there is nothing to redraw.
    if (modoGrafico_ == reports::ModoGrafico::Comparativo)
        abrirDiaDeAuditoria(dia);
    else if (abrirPrescriptoReal)
        abrirPrescriptoReal(dia);
    else
        return;
    Dibujar_Grafico();
}

void MdiPrincipal::disponerPaneles()
{
    // isHidden tells whether the panel itself was hidden; isVisible would also be false while the
    // main window is not yet on screen, and the first layout would leave the panel out. The
    // shell:: prefix reaches the free function, which this method's own name would otherwise hide.
    const Paneles p = shell::disponerPaneles(area_->viewport()->size(), !FrAlaPunt->isHidden());
    FrAlaPunt->setGeometry(p.puntaje);
    FrAlaStock->setGeometry(p.stock);
    FrAlaGra->setGeometry(p.grafico);
}

void MdiPrincipal::CreateRibbonBar()
{
    core::Globales& g = core::globales();
    try {
        // The content depends on the user's type, so the ribbon has to be built again after a
        // change of user.
        cinta_->setContenido(construirCinta(g.conexion, g.login.Tipo_Usuario));
    } catch (const AppError& e) {
        // A closed connection ends the program; other errors are shown and the program goes on
        // with the ribbon it had.
        if (e.number() == AppError::kObjectClosed)
            terminarPrograma(e);
        else
            kErrores.show(e, QStringLiteral("CreateRibbonBar"), QString::fromLatin1(kProgramTitle));
    }
}

// No database behind the ribbon: nothing can work. The program says why and ends; while it
// runs its event loop ends here, during the start-up the entry routine sees Terminado.
void MdiPrincipal::terminarPrograma(const AppError& error)
{
    // Set before the message box, whose own event loop can deliver a window activation; event()
    // then sees the flag and starts no alarm calculation.
    Terminado = true;
    dialogs().critical(QStringLiteral("Se perdió la conexión con la base de datos y el programa se cerrará.\n") +
                           error.description(),
                       QString::fromLatin1(kProgramTitle));
    // QCoreApplication::exit has no effect unless an event loop is running. During the
    // constructor's loading the level is 0, and Terminado alone carries the news.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(1);
}

void MdiPrincipal::CreateMessageBar()
{
    // Worked out from the shared state each time, so it has to be called after whatever may have
    // switched between the normal database and a backup.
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
    PanelContacto->setText(core::leerContacto(g.carpeta));
    PanelContacto->setToolTip(PanelContacto->text());
    try {
        // The text and the date come from one query and are stored together. If it fails, both
        // keep their earlier values, and the panels go on showing the same week.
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
    // The actions keep references to this window and to the global state, so each one sees the
    // values of the moment it runs, not those of its registration. The dispatcher keeps one action
    // per id and per key: a later registration replaces an earlier one.
    core::Globales& g = core::globales();
    // An item bound to this is attended to, so atiende answers true for it, yet it runs nothing.
    const auto nada = [](const Comando&) {};

    d.porId(ids::SalirDelBackup, [this, &g](const Comando&) {
        CalculoAlarma->esperar();  // the backup's file goes
        try {
            schema::salirDelBackup(g);
            dialogs().info(QStringLiteral("Ahora esta conectado a: \n") + g.Ruta_BD, windowTitle());
        } catch (const AppError& e) {
            kErrores.show(e, QStringLiteral("CommandBars_Execute"), windowTitle());
        }
        // From here on everything is refreshed after a failure too, because these calls stand
        // outside the try block and read whichever database is now open.
        CreateMessageBar();
        Recalcular_Alarma_Stock();  // the normal database's own stock
        Actualizar_Barra_Estado();
        Buscar_Puntaje_OP();
        Dibujar_Grafico();
    });
    d.porId(ids::Backup, [this, &g](const Comando&) {
        try {
            // The settings are read from the database each time, so a change to them counts from
            // the next backup. No_Reparar is stored as a negative, hence the negation in the call.
            const schema::AjustesBackup a = schema::leerAjustesBackup(g.conexion);
            const QString cab = util::frmBack::enEspera([&g, &a](const schema::Fase& fase) {
                return schema::Realizar_Backup(g.conexion, schema::carpetaBackups(g.carpeta), !a.No_Reparar, a.Dias_Backup, fase);
            });
            dialogs().info(QStringLiteral("El backup se realizó correctamente en:\n") + cab, QStringLiteral("Backup"));
        } catch (const AppError& e) {
            kErrores.show(e, QStringLiteral("Realizar_Backup"), QStringLiteral("Backup"));
        }
    });
    // The two last arguments restrict this id to items without a key: an entry that shares the
    // number but carries a key neither runs this nor has its key looked up.
    d.porId(ids::CambiarFondo, [this](const Comando&) { Elegir_Fondo(); }, false, true);
    d.porId(ids::FondoOriginal, [this, &g](const Comando&) {
        Restaurar_Fondo(g.carpeta);
        area_->setImagen({});
        // A third value besides the 0 and 1 of cargarFondo: the user asked for the original
        // background.
        Fondo_Personal = 2;
    }, false, true);
    const std::pair<int, int> pieles[] = {{ids::PielBlue, 1}, {ids::PielVista, 0}, {ids::PielSilver, 2}, {ids::PielXP, 3},
                                          {ids::PielSistema, 4}};
    // The number is copied into the lambda under its own name because a structured binding cannot
    // be captured directly in C++17. The settings are read, changed in one field and written back,
    // so the other appearance settings survive.
    for (const auto& [id, numero] : pieles)
        d.porId(id, [this, &g, numero = numero](const Comando&) {
            aplicarEstilo(numero);
            core::Apariencia a = core::Seteos(g.carpeta);
            a.Estilo_Visual = numero;
            core::Guardar_Seteos(g.carpeta, a);
        });
    d.porId(ids::PielArchivo, [this, &g](const Comando&) {
        const QString archivo = dialogs().openFile(QStringLiteral("Estilo"), QString(),
                                                   QStringLiteral("Archivos de Estilos (*.qss)"));
        if (archivo.isEmpty() || !ui::aplicarPielDeArchivo(archivo))
            return;
        core::Apariencia a = core::Seteos(g.carpeta);
        // This is the number of PielSistema in the table above, so the next start uses that style
        // instead of the chosen file.
        a.Estilo_Visual = 4;  // the file is not remembered
        core::Guardar_Seteos(g.carpeta, a);
    });
    d.porId(ids::Tablero, [this, &g](const Comando&) {
        ventanas_.modal<core::FrmTablero>([](core::FrmTablero& w) { w.Form_Load(); });
        // The control panel can change the settings behind the timers, the alarm and the bars, so
        // all of them are renewed. T2 repeats the start-up tasks a second later, which also
        // refills the score and chart panels.
        programarDescarga();
        T2->start();
        Recalcular_Alarma_Stock();
        CreateMessageBar();  // the panel may have opened a backup
        Actualizar_Barra_Estado();
    });
    // The false ends the dispatch at the id, so a key on this item is not looked up; the two ids
    // below keep the default and may still run an action by key.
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
    d.porClave(QStringLiteral("creper"), [this](const Comando&) {
        ventanas_.modal<frmTipoUsuario>([](frmTipoUsuario& w) { w.Form_Load(); });
    });
    d.porClave(QStringLiteral("cu"), [this, &g](const Comando&) {
        // The flag is up just while the login window is open, and tells it that this is a change
        // of user and not the first login.
        g.Cambio_Usuario = 1;
        core::frmAcceso acceso(this);
        acceso.Form_Load();
        acceso.exec();
        g.Cambio_Usuario = 0;
        // The new user may have another type, so the ribbon comes first. If that finds the
        // database closed the program is ending, and the settings, alarm and status bar are left
        // alone.
        CreateRibbonBar();
        if (Terminado)
            return;
        Inicializar_Usuarios();
        Recalcular_Alarma_Stock();
        Actualizar_Barra_Estado();
    });
    d.porClave(QStringLiteral("creus"), [this](const Comando&) {
        ventanas_.modal<frmCrearUsuario>([](frmCrearUsuario& w) { w.Form_Load(); });
    });
    d.porClave(QStringLiteral("cont"), [&g](const Comando&) {
        core::Abrir_Archivo(QDir(g.carpeta).filePath(QStringLiteral("ayuda.chm")));
    });
    // The registrars below add the commands of the other parts. Those that affect this window's
    // panels or bars receive a callback, so their windows can ask for a refresh without knowing
    // the main window.
    registrarComandosAlimentos(d, ventanas_, [this] { Buscar_Puntaje_OP(); });
    registrarComandosUsuarios(d, ventanas_, [this] { Actualizar_Barra_Estado(); });
    registrarComandosRecetas(d, ventanas_);
    registrarComandosRodeos(d, ventanas_);
    registrarComandosViajes(d, ventanas_);
    registrarComandosPrescripciones(d, ventanas_);
    const auto stockCambiado = [this] { Recalcular_Alarma_Stock(); };
    registrarComandosStock(d, ventanas_, stockCambiado);
    registrarComandosEgresos(d, ventanas_);
    registrarComandosNube(d, ventanas_);
    // The download and the audit change the recorded trips the chart sums.
    const auto viajesCambiados = [this] {
        Recalcular_Alarma_Stock();
        Dibujar_Grafico();
    };
    registrarComandosAuditoria(d, ventanas_, viajesCambiados);
    registrarComandosTableta(d, ventanas_, viajesCambiados);
    // The date is passed as a function and not as a value: it is still to be read at this point
    // and changes with later refreshes of the status bar.
    registrarComandosReportes(d, ventanas_, [this] { Seteos_Menu(); }, [this] { return Fecha_Datos_Reales; });
    registrarComandosProduccion(d, ventanas_);
    // Chart_DblClickHotSpot tests this function before calling it, so a double click is harmless
    // as long as it is unset.
    abrirPrescriptoReal = [this](const QDate& dia) { abrirPrescriptoRealDelDia(ventanas_, dia); };
    d.porClave(QStringLiteral("cc"), nada);
    d.porClave(QStringLiteral("ayu"), [&g](const Comando&) {
        dialogs().info(core::leerContacto(g.carpeta), QStringLiteral("Ayuda no Disponible"));
    });
    // Out the way the close box goes: open windows ask about their edits, the backup is made.
    d.porClave(QStringLiteral("sal"), [this](const Comando&) { close(); });
}

// The windows of the work area close first, each asking about its unsaved edits; one
// that stays keeps the program open. Then leaves a restored backup, or makes the automatic
// backup when it is due; a backup that fails is reported and the program still closes.
void MdiPrincipal::closeEvent(QCloseEvent* event)
{
    area_->closeAllSubWindows();
    const QList<QMdiSubWindow*> abiertas = area_->subWindowList();
    // Visibility is what counts, not the length of the list: a window that was closed may still be
    // listed though hidden, and it must not keep the program open.
    if (std::any_of(abiertas.begin(), abiertas.end(), [](const QMdiSubWindow* s) { return s->isVisible(); })) {
        event->ignore();
        return;
    }
    // Set once nothing can stop the closing any more. From here the resize handling and the
    // alarm's automatic start stay quiet; set earlier, a refused close would leave them off for
    // the rest of the session.
    Cerrando = true;
    CalculoAlarma->esperar();  // a restored backup in use is left, its file removed
    try {
        util::frmBack::enEspera([](const schema::Fase& fase) { return schema::alCerrar(core::globales(), fase); });
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Form_Unload"), QStringLiteral("Backup"));
    }
    QMainWindow::closeEvent(event);
}

}  // namespace forrax::shell
