/*
 * Downloads trips from the cloud or directly from a tablet, lists them with a mark on those
 * already stored, and saves the list to the local database. nube_Click and dire_Click start a
 * download, and Modo_Descarga records its source; both lead to Descargar, the tablet's only once
 * ws has signalled the end of its reply. Descargar empties viajes_, obtains the new trips and
 * hands them to terminarDescarga, which marks and shows them. viajes_ is the state behind the
 * grid, and mostrar redraws from it. ocupada_ keeps a download and a save from overlapping.
 */
#include "exchange/FrmSucesos.h"

#include <algorithm>
#include <optional>

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "ProgramVersion.h"
#include "core/Comparar_Guardados.h"
#include "core/Empresa.h"
#include "core/Globales.h"
#include "core/Nube.h"
#include "exchange/DescargaGrilla.h"
#include "exchange/Lecturas.h"
#include "exchange/LecturasJson.h"
#include "exchange/NubeViajes.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "trips/LlenarGrilla.h"
#include "util/ImpresionGrilla.h"
#include "util/AbrirMapa.h"
#include "util/PosicionGps.h"
#include "util/frmBack.h"

namespace forrax::exchange {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmSucesos"));

// The grid's icons.
constexpr int kIconoGuardado = 1;
// The icon numbers follow the order of the list passed to setIcons in mostrar, counted from 1, so
// the two must change together.
constexpr int kIconoConPosicion = 2;
constexpr int kIconoSinPosicion = 3;

// The receive panel shows the first megabyte of a reply: enough to read what a tablet
// sends, where a text of tens of megabytes would hold the window for many seconds.
constexpr qsizetype kMuestraMaxima = 1024 * 1024;
const QString kMuestraRecortada = QStringLiteral("[...] (se muestra solo el primer mega de la respuesta)");

QTime ahora()
{
    // Milliseconds are dropped so that both ends of a download are whole seconds: 10:00:00.900 and
    // 10:00:02.100 become 10:00:00 and 10:00:02, two seconds apart.
    const QTime t = QTime::currentTime();
    return QTime(t.hour(), t.minute(), t.second());
}

void mostrarError(const AppError& error, const QString& rutina)
{
    kErrores.show(error, rutina, QStringLiteral("Error en %1 ").arg(rutina));
}

// The tab that asks a cloud download for the trips not stored yet.
QWidget* pestanaNuevos(QWidget* parent)
{
    auto* pestana = new QWidget(parent);
    (new QVBoxLayout(pestana))->addWidget(new QLabel(QStringLiteral("Mostrará solo los viajes nuevos"), pestana));
    return pestana;
}

}  // namespace

FrmSucesos::FrmSucesos(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSucesos"));
    setWindowTitle(QStringLiteral("Sucesos"));

    FrSum = new QGroupBox(QStringLiteral("Datos "), this);
    Tabb = new QTabWidget(FrSum);
    auto* fechas = new QWidget(Tabb);
    DTdesde = new QDateEdit(fechas);
    DThasta = new QDateEdit(fechas);
    for (QDateEdit* d : {DTdesde, DThasta}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    auto* capaFechas = new QFormLayout(fechas);
    capaFechas->addRow(QStringLiteral("Desde:"), DTdesde);
    capaFechas->addRow(QStringLiteral("Hasta:"), DThasta);
    // This tab must stay at index 0: descargarDeNube takes that index to mean only the trips not
    // read yet, and the other one to mean the two dates.
    Tabb->addTab(pestanaNuevos(Tabb), QStringLiteral("Viajes no descargados"));
    Tabb->addTab(fechas, QStringLiteral("Entre Fechas"));
    // both tabs stay whole: the window is never narrower than they are
    Tabb->setUsesScrollButtons(false);
    Tabb->setElideMode(Qt::ElideNone);

    CmdDescargar = new QPushButton(QStringLiteral("\tDescargar"), FrSum);
    CmdDescargar->installEventFilter(this);
    mnu = new QMenu(QStringLiteral("Descargar"), this);
    nube = mnu->addAction(style()->standardIcon(QStyle::SP_DriveNetIcon), QStringLiteral("Nube"));
    dire = mnu->addAction(style()->standardIcon(QStyle::SP_ComputerIcon), QStringLiteral("Conexion Directa"));
    Report = new ui::ReportGrid(FrSum);
    Report->applyStandardLook();

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Tabb);
    arriba->addWidget(CmdDescargar, 0, Qt::AlignBottom);
    arriba->addStretch();
    auto* capaSum = new QVBoxLayout(FrSum);
    capaSum->addLayout(arriba);
    capaSum->addWidget(Report, 1);

    FrMuestra = new QGroupBox(QStringLiteral("Recibiendo datos"), this);
    TxtRec = new QPlainTextEdit(FrMuestra);
    TxtRec->setReadOnly(true);
    PushButton2 = new QPushButton(QStringLiteral("Cerrar"), FrMuestra);
    auto* capaMuestra = new QVBoxLayout(FrMuestra);
    capaMuestra->addWidget(TxtRec);
    capaMuestra->addLayout(ui::filaBotones({}, {PushButton2}));
    FrMuestra->hide();

    LblEstado = new QLabel(this);
    cmdgrabar = new QPushButton(QStringLiteral("Grabar"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(FrSum, 1);
    capa->addWidget(FrMuestra);
    capa->addWidget(LblEstado);
    capa->addLayout(ui::filaBotones({cmdgrabar}, {CmdImprimir, cmdsalir}));

    connect(CmdDescargar, &QPushButton::clicked, this, &FrmSucesos::CmdDescargar_Click);
    connect(nube, &QAction::triggered, this, &FrmSucesos::nube_Click);
    connect(dire, &QAction::triggered, this, &FrmSucesos::dire_Click);
    connect(PushButton2, &QPushButton::clicked, this, &FrmSucesos::PushButton2_Click);
    connect(Report, &ui::ReportGrid::itemButtonClicked, this,
            [this](ui::Fila* fila, ui::Columna* columna, ui::Item* item, int) { Report_ItemButtonClick(fila, columna, item); });
    connect(cmdgrabar, &QPushButton::clicked, this, &FrmSucesos::CmdGrabar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmSucesos::CmdImprimir_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::close);
    // conectado opens the wait window, avance adds text to the panel, and terminado, sinDatos and
    // fallo are handled as the end of a request. Those three have to reach finDeEspera, or the
    // download and save buttons would stay disabled.
    connect(&ws, &ReceptorTableta::conectado, this, &FrmSucesos::ws_Connect);
    connect(&ws, &ReceptorTableta::avance, this, &FrmSucesos::mostrarRecibido);
    connect(&ws, &ReceptorTableta::terminado, this, &FrmSucesos::ws_Terminado);
    connect(&ws, &ReceptorTableta::sinDatos, this, &FrmSucesos::sinDatos);
    connect(&ws, &ReceptorTableta::fallo, this, [this](const QString& mensaje) {
        finDeEspera();
        util::frmBack::Cerrar();
        dialogs().warning(mensaje, QString());
    });
}

void FrmSucesos::Form_Load()
{
    // An invalid date means there is no last day read to start from, and the range then begins
    // today.
    const QDate ultimo = ultimoDiaLeido(core::conexion());
    DTdesde->setDate(ultimo.isValid() ? ultimo : QDate::currentDate());
    DThasta->setDate(QDate::currentDate());
    viajes_.clear();
    // Drawing the empty list still creates the columns, whose captions sizeHint measures.
    mostrar();
}

// Wide enough for the captions of the grid, which is empty until a download fills it.
QSize FrmSucesos::sizeHint() const
{
    const QHeaderView* cabecera = Report->vistaFilas()->header();
    int captions = 0;
    for (int i = 0; i < cabecera->count(); ++i)
        if (!cabecera->isSectionHidden(i))
            captions += cabecera->sectionSizeHint(i);
    QSize tamano = QDialog::sizeHint();
    // The grid's share of the hint is swapped for the width of its captions, and the result never
    // falls below the normal hint. With a dialog of 700, a grid of 256 and captions of 900 it
    // gives 1344; captions of 200 would give 644, so 700 stays.
    tamano.setWidth(qMax(tamano.width(), tamano.width() - Report->sizeHint().width() + captions));
    return tamano;
}

bool FrmSucesos::eventFilter(QObject* objeto, QEvent* evento)
{
    // The cast holds because the event type is tested first. The key is only observed: the event
    // goes on to the base class and is not consumed here.
    if (objeto == CmdDescargar && evento->type() == QEvent::KeyPress)
        CmdDescargar_KeyDown(static_cast<QKeyEvent*>(evento)->key());
    return QDialog::eventFilter(objeto, evento);
}

void FrmSucesos::CmdDescargar_Click()
{
    // popup returns at once; the choice arrives later through the triggered signals of nube and
    // dire.
    mnu->popup(CmdDescargar->mapToGlobal(QPoint(0, CmdDescargar->height())));
}

void FrmSucesos::CmdDescargar_KeyDown(int tecla)
{
    if (tecla == Qt::Key_F5)
        FrMuestra->show();
}

void FrmSucesos::PushButton2_Click()
{
    FrMuestra->hide();
}

void FrmSucesos::nube_Click()
{
    if (ocupada_)
        return;
    Modo_Descarga = modoNube(core::globales().empresa.Conexion_Nube) == ModoNube::Odbc ? kModoOdbc : kModoNube;
    Descargar();
}

void FrmSucesos::dire_Click()
{
    if (ocupada_ || !pedirDireccionTableta(Direccion_IP))
        return;
    // The reply arrives while events run: until it has come, or failed, nothing is stored.
    ocupar(true);
    // Set before pedir because finDeEspera, which its signals lead to, does nothing unless this
    // flag is true. The two dates are sent whichever tab is selected.
    esperandoTableta_ = true;
    ws.setLimites(Limites);
    ws.pedir(Direccion_IP, DTdesde->date(), DThasta->date(), Puerto);
}

void FrmSucesos::finDeEspera()
{
    // Without this test a late signal from ws could release the buttons while a cloud download or
    // a save holds them.
    if (!esperandoTableta_)
        return;
    esperandoTableta_ = false;
    ocupar(false);
}

void FrmSucesos::ws_Connect()
{
    Hora_Inicio = ahora();
    LblEstado->setText(QStringLiteral("Inicio la descarga a: ") + Hora_Inicio.toString(QStringLiteral("HH:mm:ss")));
    // ws_Terminado relies on this mode when it calls Descargar; nube_Click cannot change it
    // meanwhile because ocupada_ is set.
    Modo_Descarga = kModoTableta;
    TxtRec->clear();
    // Goes with the clear above: mostrado_ counts the characters of the reply already handed to
    // TxtRec.
    mostrado_ = 0;
    util::frmBack::Mostrar(QStringLiteral("Recibiendo datos desde ") + Direccion_IP + QStringLiteral(" ... Espere"));
}

void FrmSucesos::ws_Terminado(const QString& respuesta)
{
    // The buttons are released and the wait window closed before Descargar, which may open a wait
    // window of its own or show a warning. mostrarRecibido adds whatever avance had not shown yet.
    finDeEspera();
    util::frmBack::Cerrar();
    recibido_ = respuesta;
    mostrarRecibido();
    Descargar();
}

void FrmSucesos::sinDatos()
{
    // Ends the wait as ws_Terminado does, but Descargar is not called, so viajes_ and the grid
    // keep what they had.
    finDeEspera();
    util::frmBack::Cerrar();
    mostrarRecibido();
    const QString formato = QStringLiteral("dd/MM/yyyy");
    dialogs().warning(QStringLiteral("No existen datos en la tablet ") + Direccion_IP + QStringLiteral(" entre las fechas ") +
                          DTdesde->date().toString(formato) + QStringLiteral(" y ") + DThasta->date().toString(formato),
                      QStringLiteral("TolvaNet"));
}

void FrmSucesos::mostrarRecibido()
{
    const QString& recibido = ws.recibido();
    if (mostrado_ > kMuestraMaxima || recibido.size() <= mostrado_)
        return;
    // Only the part not yet shown is appended. With 1000 characters shown and 1500 received, 500
    // are added from position 1000. With 1,000,000 shown and 1,200,000 received, 48,576 are added,
    // up to the limit of 1,048,576, and the notice follows.
    const qsizetype hasta = std::min(recibido.size(), kMuestraMaxima);
    // There is nothing to add when an earlier call stopped exactly at the limit; the notice below
    // is still due once more text arrives.
    if (hasta > mostrado_)
        TxtRec->appendPlainText(recibido.sliced(mostrado_, hasta - mostrado_));
    mostrado_ = hasta;
    if (recibido.size() > kMuestraMaxima) {
        TxtRec->appendPlainText(kMuestraRecortada);
        // One past the limit makes the first test return from now on, so the notice appears once
        // per request.
        mostrado_ = kMuestraMaxima + 1;  // the rest is not shown
    }
}

void FrmSucesos::Descargar()
{
    // The old list goes first, so a download that fails or brings nothing leaves an empty grid and
    // not the trips of an earlier one.
    viajes_.clear();
    mostrar();
    if (Modo_Descarga == kModoTableta)
        descargarDeTableta();
    else if (Modo_Descarga == kModoOdbc || Modo_Descarga == kModoNube)
        descargarDeNube();
    else
        terminarDescarga({});
}

void FrmSucesos::descargarDeTableta()
{
    // Without an opening brace the reply holds no JSON object, so it is not parsed.
    if (!recibido_.contains(u'{')) {
        dialogs().warning(QStringLiteral("No Viajes a mostrar"), QString());
        return;
    }
    QVector<ViajeLeido> viajes;
    // The error is kept and shown after the block, once espera has been destroyed, so the message
    // does not appear under the wait window.
    std::optional<AppError> falla;
    {
        // A long reply takes a while to read.
        const util::frmBack::Espera espera(QStringLiteral("Descargando datos... ESPERE"));
        try {
            viajes = leerViajesTableta(recibido_);
        } catch (const AppError& error) {
            falla = error;
        }
    }
    if (falla) {
        mostrarError(*falla, QStringLiteral("Descargar"));
        return;
    }
    terminarDescarga(std::move(viajes));
}

void FrmSucesos::descargarDeNube()
{
    Hora_Inicio = ahora();
    LblEstado->setText(QStringLiteral("Inicio la descarga a: ") + Hora_Inicio.toString(QStringLiteral("HH:mm:ss")));
    const ModoNube modo = Modo_Descarga == kModoOdbc ? ModoNube::Odbc : ModoNube::Web;
    const bool soloNuevos = Tabb->currentIndex() == 0;
    QVector<ViajeLeido> viajes;
    std::optional<AppError> falla;
    bool rechazado = false;
    {
        // Declared before espera and therefore destroyed after it; both are gone before the
        // messages below are shown.
        const auto libre = ocupada();
        util::frmBack::Espera espera(QStringLiteral("Descargando datos... ESPERE"));
        try {
            const core::Globales& g = core::globales();
            // The request carries either the last trip read or the two dates, and the fields not
            // named keep their defaults. The lookup sits inside the try so that a database error
            // is reported like a failed download.
            const PedidoViajes pedido = soloNuevos ? PedidoViajes{.despuesDe = ultimoViajeLeido(core::conexion())}
                                                   : PedidoViajes{.desde = DTdesde->date(), .hasta = DThasta->date()};
            viajes = descargarViajes(modo, g.empresa, core::leerAjustesNube(g.carpeta), pedido,
                                     [&espera](const ViajeLeido& v) { espera.mensaje(textoDescargando(v)); });
        } catch (const ClienteRechazado&) {
            rechazado = true;
        } catch (const AppError& error) {
            falla = error;
        }
    }
    // Only the last branch calls terminarDescarga. In the others the list stays empty, as
    // Descargar left it, and LblEstado keeps the starting time.
    if (rechazado)
        dialogs().warning(kClienteInvalido, QString());
    else if (falla)
        mostrarError(*falla, QStringLiteral("Descargar"));
    else if (viajes.isEmpty())
        dialogs().warning(modo == ModoNube::Odbc ? QStringLiteral("No hay registros a descargar")
                                                 : QStringLiteral("No existen datos a mostrar"),
                          QString());
    else
        terminarDescarga(std::move(viajes));
}

void FrmSucesos::terminarDescarga(QVector<ViajeLeido> viajes)
{
    // The web script's download has always left the receive panel as it was.
    if (Modo_Descarga != kModoNube)
        FrMuestra->hide();
    viajes_ = std::move(viajes);
    // The marks come before the drawing, because mostrar reads guardado from each trip.
    marcarGuardados();
    mostrar();
    Hora_Fin = ahora();
    Duracion_Descarga = duracionDescarga(Hora_Inicio, Hora_Fin);
    LblEstado->setText(textoDescargados(int(viajes_.size()), Duracion_Descarga) + textoSinCabezas(viajes_));
}

void FrmSucesos::marcarGuardados()
{
    QList<qint64> ids;
    for (const ViajeLeido& v : viajes_)
        ids << v.id;
    QVector<bool> guardados;
    try {
        guardados = core::Comparar_Guardados(core::conexion(), ids);
    } catch (const AppError& e) {
        // The downloaded trips are still listed, none of them marked as stored.
        mostrarError(e, QStringLiteral("Comparar_Guardados"));
    }
    // The answers match the trips by position. value(i) gives false beyond the end, so the empty
    // vector left by a failed query unmarks the trips without reading out of range.
    for (int i = 0; i < viajes_.size(); ++i)
        viajes_[i].guardado = guardados.value(i);
}

void FrmSucesos::mostrar()
{
    trips::armarColumnas(*Report, columnasSucesos());
    Report->setIcons({style()->standardIcon(QStyle::SP_DialogApplyButton), style()->standardIcon(QStyle::SP_DriveNetIcon),
                      style()->standardIcon(QStyle::SP_MessageBoxWarning)});
    const QHash<qint64, QString> operarios = nombresOperarios(core::conexion());
    for (const ViajeLeido& v : viajes_) {
        ui::Registro* r = trips::agregarViaje(*Report, viajeLeidoEnGrilla(v, operarios));
        // the stored mark: such a trip is not stored again
        if (v.guardado)
            r->item(col_sucesos::Id)->setIconNumber(kIconoGuardado);
        for (int i = 0; i < r->children().count(); ++i) {
            ui::Registro* hijo = r->children().at(i);
            if (hijo->item(col_sucesos::Id)->value().toString() != kDescarga)
                continue;
            ui::Item* gps = hijo->item(col_sucesos::Gps);
            // Child rows whose Id cell holds kDescarga get a button, and its icon tells whether
            // tienePosicion accepts the Gps text: 2 if it does, 3 if not.
            const int icono = util::tienePosicion(gps->value().toString()) ? kIconoConPosicion : kIconoSinPosicion;
            gps->addButton({icono, icono});
        }
    }
    Report->populate();
}

void FrmSucesos::Report_ItemButtonClick(ui::Fila* fila, ui::Columna*, ui::Item*)
{
    if (const ui::Registro* r = fila->record())
        util::abrirMapa(r->item(col_sucesos::Gps)->value().toString());
}

void FrmSucesos::ocupar(bool ocupada)
{
    // Disabling the buttons does not reach the actions of mnu, which may already be open, so the
    // click handlers test ocupada_ as well.
    ocupada_ = ocupada;
    CmdDescargar->setEnabled(!ocupada);
    cmdgrabar->setEnabled(!ocupada);
}

void FrmSucesos::CmdGrabar_Click()
{
    if (ocupada_)
        return;
    // What is stored is the list as it was when the button was pressed.
    const QVector<ViajeLeido> lista = viajes_;
    std::optional<AppError> falla;
    {
        const auto libre = ocupada();
        util::frmBack::Espera espera(QStringLiteral("Guardando datos... ESPERE"));
        try {
            // The setting is worded as a negative: No_Informar_Rodeos true gives informarRodeos
            // false.
            const OpcionesGrabar opciones{.informarRodeos = !core::globales().empresa.No_Informar_Rodeos};
            grabarViajesLeidos(core::conexion(), lista, opciones, [&espera](int, const QString& receta) {
                espera.mensaje(QStringLiteral("Guardando viaje ") + receta + QStringLiteral(" ... ESPERE"));
            });
        } catch (const AppError& error) {
            falla = error;
        }
    }
    if (falla) {
        mostrarError(*falla, QStringLiteral("CmdGrabar_Click"));
        return;
    }
    // The marks are asked of the database again instead of being set here, so they show what it
    // holds after the save.
    marcarGuardados();
    mostrar();
    dialogs().info(QStringLiteral("Los Viajes se Guardaron correctamente"), QString());
    // Runs once the trips are stored, so a failure in it is reported by itself and does not undo
    // the save.
    if (core::globales().empresa.Act_Cabezas_Nube)
        actualizarCabezas();
}

void FrmSucesos::actualizarCabezas()
{
    QString informe;
    try {
        const util::frmBack::Espera espera(QStringLiteral("Espere...Actualizando Cabezas de Rodeos"));
        informe = SincroCab(core::conexion());
    } catch (const AppError& error) {
        mostrarError(error, QStringLiteral("SincroCab"));
        return;
    }
    dialogs().info(QStringLiteral("Se Actualizaron las cabezas correctamente de los siguientes rodeos: ") + informe, QString());
}

void FrmSucesos::CmdImprimir_Click()
{
    // The list is printed from the grid's view, so it holds the downloaded trips whether or not
    // they have been stored.
    util::ImpresionGrilla impresion;
    impresion.Encabezado = QStringLiteral("Listado de Sucesos");
    impresion.PieIzquierda = QString::fromLatin1(kProgramTitle);
    impresion.PieDerecha = core::lineaEmpresa(core::globales().empresa);
    impresion.VistaPrevia(Report->vista(), this);
}

}  // namespace forrax::exchange
