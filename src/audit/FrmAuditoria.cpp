/*
 * Builds the trips audit window and runs its loading: the constructor makes and connects the
 * widgets, and Form_Load, a separate call made afterwards, fills the filter lists and sets up an
 * empty grid. A load goes from CmdVer_Click through mostrarVista to the view's own method, where
 * leerVista resets the columns and reads the rows with the filter of the moment; terminarCarga
 * then adds footer, grouping, expansion and chart. Modo_Carga decides whether rows are read at
 * all. The state filter, the text filter and the expansion work on rows already in the grid,
 * without a new query.
 */
#include "audit/FrmAuditoria.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "audit/FrmGrafico.h"
#include "audit/FrmHistorialModif.h"
#include "audit/LlenadoAuditoria.h"
#include "audit/Puntuacion.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/IconosPorId.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "shell/Barras.h"
#include "util/Exportarxls.h"
#include "util/ImpresionGrilla.h"
#include "util/ImpresionVistaPrevia.h"

namespace forrax::audit {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmAuditoria"));
// Icons are numbered from 1, so icono() is asked for 1 to 15 and looks up the ids 901 to 915.
constexpr int kIconos = 15;

// Icon `numero` of the grid's list: the states 1 to 3, then the buttons' icons.
QIcon icono(int numero)
{
    return ui::iconoPorId(900 + numero);
}

// A labelled group holding one list.
QComboBox* listaEn(QLayout* capa, QWidget* parent, const QString& titulo, QGroupBox** grupo = nullptr)
{
    // The list is a child of its group, so hiding or disabling the group takes the list with it.
    // The caller gets the group only if it passes a place for it.
    auto* g = new QGroupBox(titulo, parent);
    auto* lista = new QComboBox(g);
    (new QVBoxLayout(g))->addWidget(lista);
    capa->addWidget(g);
    if (grupo)
        *grupo = g;
    return lista;
}

}  // namespace

// Only builds and connects; no data is read here. The order matters: construirFiltros fills the
// member pointers, and conectar uses them together with the grid, the buttons and Timer1, so it
// comes last.
FrmAuditoria::FrmAuditoria(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAuditoria"));
    setWindowTitle(QStringLiteral("Auditoria de Viajes"));
    setModal(true);

    auto* panel = new QWidget(this);
    construirFiltros(panel);

    Tabb = new QTabWidget(this);
    Report = new ui::ReportGrid(Tabb);
    Report->applyStandardLook();
    Report->setAllowEdit(true);
    Report->setMultipleSelection(true);
    Report->setFooterVisible(true);
    Report->setGroupByBoxVisible(true);
    QVector<QIcon> iconos;
    for (int i = 1; i <= kIconos; ++i)
        iconos << icono(i);
    Report->setIcons(iconos);
    FrFil = new QGroupBox(Tabb);
    TxtFil = new QLineEdit(FrFil);
    auto* capaFil = new QHBoxLayout(FrFil);
    capaFil->addWidget(new QLabel(QStringLiteral("Ingrese el Numero de viaje a Filtrar"), FrFil));
    capaFil->addWidget(TxtFil, 1);
    // Hidden until F2 is pressed on the load button or in the grid; Escape hides it again.
    FrFil->hide();
    auto* datos = new QWidget(Tabb);
    auto* capaDatos = new QVBoxLayout(datos);
    capaDatos->addWidget(FrFil);
    capaDatos->addWidget(Report, 1);
    Tabb->addTab(datos, QStringLiteral("Datos"));
    Chart = new FrmGrafico(Tabb);
    Tabb->addTab(Chart, QStringLiteral("Grafico"));

    CmdExportar = new QPushButton(QStringLiteral("EXPORTAR"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);

    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(panel);
    cuerpo->addWidget(Tabb, 1);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(cuerpo, 1);
    capa->addLayout(ui::filaBotones({CmdExportar}, {CmdImprimir, cmdsalir}));

    // This timer belongs to the grid and is only borrowed. The form does not connect to its
    // timeout: T1_Timer hangs on the grid's groupTotalsUpdated signal.
    T1 = Report->groupTotalsTimer();
    Timer1 = new QTimer(this);
    // Puts 300 ms between the click on a history button and the modal history window, so the grid
    // has finished handling the click before exec() starts its own event loop.
    Timer1->setInterval(300);
    Timer1->setSingleShot(true);
    construirMenus();
    conectar();
}

FrmAuditoria::~FrmAuditoria() = default;

void FrmAuditoria::construirFiltros(QWidget* panel)
{
    auto* capa = new QVBoxLayout(panel);
    auto* fechas = new QGroupBox(panel);
    DTdesde = ui::nuevaFecha(fechas);
    DThasta = ui::nuevaFecha(fechas);
    auto* capaFechas = new QHBoxLayout(fechas);
    capaFechas->addWidget(new QLabel(QStringLiteral("Desde:"), fechas));
    capaFechas->addWidget(DTdesde);
    capaFechas->addWidget(new QLabel(QStringLiteral("Hasta:"), fechas));
    capaFechas->addWidget(DThasta);
    capa->addWidget(fechas);
    OpTViajes = new QRadioButton(QStringLiteral("Viajes"), panel);
    OptCargas = new QRadioButton(QStringLiteral("Cargas"), panel);
    OptDescargas = new QRadioButton(QStringLiteral("Descargas"), panel);
    // The radio buttons are connected through clicked, which setChecked does not emit, so choosing
    // the view in code loads nothing.
    OpTViajes->setChecked(true);
    auto* vistas = new QHBoxLayout;
    for (QRadioButton* b : {OpTViajes, OptCargas, OptDescargas})
        vistas->addWidget(b);
    capa->addLayout(vistas);
    CmbRodeos = listaEn(capa, panel, QStringLiteral("Por Rodeos"), &GroupBox2);
    CmbDieta = listaEn(capa, panel, QStringLiteral("Por Recetas"));
    CmbTur = listaEn(capa, panel, QStringLiteral("Por Turno"));
    Cmbesce = listaEn(capa, panel, QStringLiteral("Por Escenario"));
    CmbOp = listaEn(capa, panel, QStringLiteral("Por Operario"));
    CmbPic = listaEn(capa, panel, QStringLiteral("Por Puntaje"));
    capa->addWidget(new QLabel(QStringLiteral("Agrupado Por:"), panel));
    CmbColum = new QComboBox(panel);
    capa->addWidget(CmbColum);
    ChExp = new QCheckBox(QStringLiteral("Expandir Resultados"), panel);
    capa->addWidget(ChExp);
    CmdVer = new QPushButton(QStringLiteral("Cargar"), panel);
    capa->addWidget(CmdVer);
    capa->addStretch();
    cmdEliminar = new QPushButton(QStringLiteral("Eliminar Seleccion"), panel);
    capa->addWidget(cmdEliminar);
    construirPanelFecha(capa, panel);
}

void FrmAuditoria::construirMenus()
{
    // One menu for the loads and unloads views, the next one for the trips view; Report_MouseUp
    // picks between them by the view in use.
    mnu = new QMenu(QStringLiteral("Herramientas"), this);
    connect(mnu->addAction(QStringLiteral("Completar Realidad con Sugeridos")), &QAction::triggered, this,
            &FrmAuditoria::mnucomp_Click);
    mnuer = new QMenu(QStringLiteral("Herramientas"), this);
    // Each text is paired with the method it runs, so a new tool for the trips view needs only one
    // more entry here.
    const QList<std::pair<QString, void (FrmAuditoria::*)()>> herramientasViajes{
        {QStringLiteral("Buscar Duplicados"), &FrmAuditoria::mnubus_Click},
        {QStringLiteral("Eliminar Duplicados"), &FrmAuditoria::elimDup_Click},
        {QStringLiteral("Modificar Fechas"), &FrmAuditoria::modFec_Click},
        {QStringLiteral("Ver / Modificar Prescripcion"), &FrmAuditoria::mnupres_Click}};
    for (const auto& [texto, herramienta] : herramientasViajes)
        connect(mnuer->addAction(texto), &QAction::triggered, this, herramienta);
}

void FrmAuditoria::conectar()
{
    connect(CmdVer, &QPushButton::clicked, this, &FrmAuditoria::CmdVer_Click);
    connect(cmdEliminar, &QPushButton::clicked, this, &FrmAuditoria::CmdEliminar_Click);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmAuditoria::CmdAceptar_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, &FrmAuditoria::cmdcancelar_Click);
    connect(OpTViajes, &QRadioButton::clicked, this, &FrmAuditoria::OpTViajes_Click);
    connect(OptCargas, &QRadioButton::clicked, this, &FrmAuditoria::OptCargas_Click);
    connect(OptDescargas, &QRadioButton::clicked, this, &FrmAuditoria::OptDescargas_Click);
    // activated comes only from a choice by the user, so clearing and refilling these lists in
    // code does not start a load.
    connect(CmbDieta, &QComboBox::activated, this, &FrmAuditoria::CmdVer_Click);
    connect(CmbTur, &QComboBox::activated, this, &FrmAuditoria::CmdVer_Click);
    connect(Cmbesce, &QComboBox::activated, this, &FrmAuditoria::CmdVer_Click);
    connect(CmbRodeos, &QComboBox::activated, this, &FrmAuditoria::CmbRodeos_Click);
    connect(CmbOp, &QComboBox::activated, this, &FrmAuditoria::CmbOp_Click);
    // currentIndexChanged also fires when code changes the list, unlike the activated signal used
    // for the other filters. That is why Form_Load blocks the signals of this list while filling
    // it.
    connect(CmbPic, &QComboBox::currentIndexChanged, this, &FrmAuditoria::CmbPic_Change);
    connect(ChExp, &QCheckBox::clicked, this, &FrmAuditoria::ChExp_Click);
    connect(TxtFil, &QLineEdit::returnPressed, this, &FrmAuditoria::TxtFil_Enter);
    connect(CmdExportar, &QPushButton::clicked, this, &FrmAuditoria::CmdExportar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmAuditoria::CmdImprimir_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::accept);
    connect(Report, &ui::ReportGrid::groupTotalsUpdated, this, &FrmAuditoria::T1_Timer);
    connect(Timer1, &QTimer::timeout, this, &FrmAuditoria::Timer1_Timer);
    // valueChanging comes before the cell takes the value and can still cancel it; valueChanged
    // comes after and only adjusts what is shown.
    connect(Report, &ui::ReportGrid::valueChanging, this, &FrmAuditoria::Report_ValueChanging);
    connect(Report, &ui::ReportGrid::valueChanged, this, &FrmAuditoria::Report_ValueChanged);
    // Keeps the item index, not the position on screen, so Enter finds the same column again after
    // the user has moved columns.
    connect(Report, &ui::ReportGrid::editStarted, this,
            [this](ui::Fila*, ui::Columna* columna, ui::Item*) { Columna_Actual = columna->itemIndex(); });
    connect(Report, &ui::ReportGrid::keyReleased, this, [this](int tecla, Qt::KeyboardModifiers) { Report_KeyUp(tecla); });
    connect(Report, &ui::ReportGrid::mouseReleased, this,
            [this](Qt::MouseButton boton, Qt::KeyboardModifiers, QPoint) { Report_MouseUp(boton); });
    connect(Report, &ui::ReportGrid::columnOrderChanged, this, &FrmAuditoria::Report_ColumnOrderChanged);
    connect(Report, &ui::ReportGrid::itemButtonClicked, this,
            [this](ui::Fila* fila, ui::Columna* columna, ui::Item* item, int) {
                Report_ItemButtonClick(fila, columna, item);
            });
    // The filter catches F2 and Escape on these two widgets; the grid reports its own keys through
    // keyReleased.
    CmdVer->installEventFilter(this);
    TxtFil->installEventFilter(this);
}

void FrmAuditoria::Form_Load()
{
    // While this is empty, leerVista sets the columns and reads no rows. CmdVer_Click gives it a
    // text, and from then on views are loaded in full.
    Modo_Carga.clear();
    QDate ultimo;
    try {
        ultimo = shell::datosReales(core::conexion()).Fecha_Datos_Reales;
    } catch (const AppError&) {
        // Without recorded trips the range ends today.
    }
    // Covers both a failed query, which leaves the date null, and an answer without a valid date.
    if (!ultimo.isValid())
        ultimo = QDate::currentDate();
    // With the last data on the 20th, the range runs from the 13th to the 20th.
    DTdesde->setDate(ultimo.addDays(-7));
    DThasta->setDate(ultimo);
    Cargar_Rodeos();
    Cargar_ReceFil();
    Cargar_TurFil();
    Cargar_EsceFil();
    // The audit opens over the whole screen.
    if (const QScreen* pantalla = screen())
        resize(pantalla->availableGeometry().size());
    Cargar_Operarios();
    // Adding the first entry to an empty list changes its current index, which would run
    // CmbPic_Change in the middle of the filling.
    CmbPic->blockSignals(true);
    CmbPic->clear();
    CmbPic->addItem(kTodos);
    // The number of a state is also its icon number, and the name added here is the text
    // filtrarEstado compares with later. Both must stay in step with nombreEstado.
    for (const Estado e : {Estado::Bien, Estado::Regular, Estado::Mal})
        CmbPic->addItem(icono(int(e)), nombreEstado(e));
    CmbPic->blockSignals(false);
    OpTViajes->setChecked(true);
    // The columns must be in the grid before llenarAgrupado, which builds its list from them.
    prepararGrilla(Vista::Viajes);
    llenarAgrupado();
}

// Every column of the view, hidden ones too, each with its item.
void FrmAuditoria::llenarAgrupado()
{
    // Entry 0 carries no column, so users of the list test for an index above 0 before reading its
    // data. The other entries carry the item index of their column, which can differ from their
    // place in the list.
    CmbColum->clear();
    CmbColum->addItem(QStringLiteral("Sin Agrupar"));
    for (int i = 0; i < Report->columnCount(); ++i)
        CmbColum->addItem(Report->column(i)->caption(), Report->column(i)->itemIndex());
}

void FrmAuditoria::llenar(QComboBox* lista, const QVector<OpcionFiltro>& opciones)
{
    // The text is what filtro() compares and passes on for most lists; the data travels with it
    // and is read for the operators, where it is the id.
    lista->clear();
    for (const OpcionFiltro& o : opciones)
        lista->addItem(o.texto, o.dato);
}

void FrmAuditoria::cargarLista(QComboBox* lista, CargadorLista cargador, const QString& rutina)
{
    try {
        // The query runs before llenar clears the list, so when it throws, the entries already
        // there stay.
        llenar(lista, cargador(core::conexion()));
    } catch (const AppError& e) {
        kErrores.show(e, rutina, QStringLiteral("Error en ") + rutina + QLatin1Char(' '));
    }
}

void FrmAuditoria::Cargar_Rodeos()
{
    cargarLista(CmbRodeos, listaRodeos, QStringLiteral("Cargar_Rodeos"));
}

void FrmAuditoria::Cargar_Alimentos()
{
    // Fills the same box as Cargar_Rodeos. CmbRodeos_Click and filtro() check the view to know
    // whether its text is a feed or a herd.
    cargarLista(CmbRodeos, listaAlimentos, QStringLiteral("Cargar_Alimentos"));
}

void FrmAuditoria::Cargar_ReceFil()
{
    cargarLista(CmbDieta, listaRecetas, QStringLiteral("Cargar_ReceFil"));
}

void FrmAuditoria::Cargar_TurFil()
{
    cargarLista(CmbTur, listaTurnos, QStringLiteral("Cargar_TurFil"));
}

void FrmAuditoria::Cargar_EsceFil()
{
    cargarLista(Cmbesce, listaEscenarios, QStringLiteral("Cargar_EsceFil"));
}

void FrmAuditoria::Cargar_Operarios()
{
    cargarLista(CmbOp, listaOperarios, QStringLiteral("Cargar_Operarios"));
}

Vista FrmAuditoria::vista() const
{
    // Anything other than loads or unloads counts as trips, so there is a valid view even with no
    // button checked.
    if (OptCargas->isChecked())
        return Vista::Cargas;
    return OptDescargas->isChecked() ? Vista::Descargas : Vista::Viajes;
}

void FrmAuditoria::CmbRodeos_Click()
{
    // Cleared first, so that choosing the entry for all, working in the loads view or failing in
    // the lookup does not leave the previous herd in force.
    Id_Rodeo_Filtro.reset();
    try {
        // In the loads view the text is a feed, which filtro() passes on by name; looking it up as
        // a herd would be meaningless.
        if (filtra(CmbRodeos->currentText()) && vista() != Vista::Cargas)
            Id_Rodeo_Filtro = rodeoDe(core::conexion(), CmbRodeos->currentText());
    } catch (const AppError&) {
        return;  // no herd, and nothing reloaded
    }
    CmdVer_Click();
}

void FrmAuditoria::CmbOp_Click()
{
    // With nothing chosen the id is dropped and the grid is left as it is.
    if (CmbOp->currentIndex() < 0) {
        Id_Operario_Filtro = 0;
        return;
    }
    Id_Operario_Filtro = CmbOp->currentData().toLongLong();
    CmdVer_Click();
}

FiltroAuditoria FrmAuditoria::filtro() const
{
    // An entry that does not filter becomes an empty text, the mark for no restriction in the
    // fields filled this way.
    auto texto = [](const QComboBox* lista) { return filtra(lista->currentText()) ? lista->currentText() : QString(); };
    FiltroAuditoria f{.desde = DTdesde->date(), .hasta = DThasta->date(), .receta = texto(CmbDieta)};
    // The operator goes by id, taken when the user chose it, and is set only while the list shows
    // an entry that filters. Otherwise the field keeps its default.
    if (filtra(CmbOp->currentText()))
        f.operario = Id_Operario_Filtro;
    // One list feeds two different fields: in the loads view its text is the feed, in the others
    // the id found by CmbRodeos_Click is the herd.
    if (vista() == Vista::Cargas)
        f.alimento = texto(CmbRodeos);
    else if (filtra(CmbRodeos->currentText()))
        f.rodeo = Id_Rodeo_Filtro;
    f.escenario = texto(Cmbesce);
    f.turno = texto(CmbTur);
    return f;
}

void FrmAuditoria::CmdVer_Click()
{
    // Only whether this is empty matters to leerVista, not the text itself.
    Modo_Carga = QStringLiteral("boton");
    Report->setTextFilter(TxtFil->text());
    mostrarVista(vista());
    // The records just loaded have not been through the state filter yet, so the choice in CmbPic
    // is applied again after each load.
    CmbPic_Change();
    // With a column chosen, terminarCarga has set Grupo_Totales during the load; without one, the
    // value of an earlier load must not remain. Index -1, an empty list, counts as no grouping.
    if (CmbColum->currentIndex() <= 0)
        Grupo_Totales = kSinAgrupar;
}

void FrmAuditoria::prepararGrilla(Vista v)
{
    // Records, columns and grouping all go before the new columns come, because item numbers mean
    // different things in each view.
    Report->clearRecords();
    Report->clearColumns();
    Report->clearGroupOrder();
    columnasAuditoriaEn(*Report, v);
}

void FrmAuditoria::mostrarVista(Vista v)
{
    switch (v) {
        case Vista::Viajes:
            Cargar_Viajes();
            break;
        case Vista::Cargas:
            Cargas();
            break;
        case Vista::Descargas:
            DesCargas();
            break;
    }
}

// The columns of view `v` over an empty grid, then, unless only the columns are
// asked for, its rows as `leer` reads them; none after a failure, which is shown.
template <typename Filas, typename Leer>
std::optional<Filas> FrmAuditoria::leerVista(Vista v, const QString& rutina, Leer leer)
{
    prepararGrilla(v);
    // Returns nothing here as after a failure: callers need no distinction, since in both cases
    // there are no rows to fill in.
    if (Modo_Carga.isEmpty()) {
        Report->populate();
        return std::nullopt;
    }
    try {
        // Lives only inside the try block, so the normal cursor is back before the catch shows the
        // error.
        const ui::WaitCursor cursor;
        return leer(core::conexion(), filtro(), umbralesEnVigor(core::globales().empresa));
    } catch (const AppError& e) {
        kErrores.show(e, rutina, QStringLiteral("Error en ") + rutina + QLatin1Char(' '));
    }
    // Draws the new columns over an empty grid; without it, the rows of the previous load could
    // stay on screen after an error.
    Report->populate();
    return std::nullopt;
}

void FrmAuditoria::Cargar_Viajes()
{
    const auto viajes = leerVista<QVector<ViajeAuditado>>(Vista::Viajes, QStringLiteral("Cargar_Viajes"), viajesAuditados);
    // Replaced even when nothing was read, so the duplicate search does not work on trips that are
    // no longer in the grid.
    viajes_ = viajes.value_or(QVector<ViajeAuditado>{});
    if (!viajes)
        return;
    // Rows first, then terminarCarga, which populates the grid and groups and expands the records
    // added here.
    llenarViajes(*Report, *viajes);
    terminarCarga(pieViajes(*viajes), totalesPorDia(*viajes));
}

void FrmAuditoria::Cargas()
{
    // Follows the same path as the trips, but keeps no copy of the rows once the grid, footer and
    // chart have their figures.
    const auto cargas = leerVista<QVector<CargaAuditada>>(Vista::Cargas, QStringLiteral("Cargas"), cargasAuditadas);
    if (!cargas)
        return;
    llenarCargas(*Report, *cargas);
    terminarCarga(pieCargas(*cargas), totalesPorDia(*cargas));
}

void FrmAuditoria::DesCargas()
{
    const auto descargas =
        leerVista<QVector<DescargaAuditada>>(Vista::Descargas, QStringLiteral("DesCargas"), descargasAuditadas);
    if (!descargas)
        return;
    llenarDescargas(*Report, *descargas);
    terminarCarga(pieDescargas(*descargas), totalesPorDia(*descargas));
}

// The footer, then the grouping chosen and the expansion asked for, and the chart of
// the view's days.
void FrmAuditoria::terminarCarga(const QMap<int, QString>& pie, const QVector<TotalDia>& totales)
{
    // The key of the map is the column number and the value its finished text; columns missing
    // from the map get no footer.
    for (auto it = pie.cbegin(); it != pie.cend(); ++it)
        Report->column(it.key())->setFooterText(it.value());
    Report->populate();
    if (CmbColum->currentIndex() > 0) {
        // Set before the handler below is called, so the group column is already known when the
        // totals are asked for.
        Grupo_Totales = CmbColum->currentData().toInt();
        ui::Columna* columna = Report->column(Grupo_Totales);
        Report->addGroupColumn(columna);
        Report->populate();
        // Called by hand with the reason for an added column, so that grouping from the list asks
        // for group totals just as grouping by the user does.
        Report_ColumnOrderChanged(columna, ui::ReportGrid::kAgregadaAlAgrupamiento);
    }
    // Comes after the grouping, because each step populates the grid again and the expansion
    // should apply to its final arrangement.
    if (ChExp->isChecked())
        ChExp_Click();
    // A grouped grid gets its chart from the group totals to come.
    if (Report->groupOrder().isEmpty())
        Chart->Dibujar_Grafico(graficoPorDia(DTdesde->date(), DThasta->date(), vista(), totales, filtrosGrafico()));
}

// The texts of the filter lists, as the chart's title names them.
QStringList FrmAuditoria::filtrosGrafico() const
{
    // CmbPic is left out because it only hides rows: the day totals behind the chart are taken
    // from all the rows read.
    return {CmbRodeos->currentText(), CmbDieta->currentText(), CmbTur->currentText(), Cmbesce->currentText(),
            CmbOp->currentText()};
}

namespace {

// Shows the records of `lista` and of their children that are in the state `texto`
// and hides the others; none is hidden when `filtrar` is off. A record without a
// state (a total, a heading, a score between the bands) always shows.
void filtrarEstado(const ui::ListaRegistros& lista, const QString& texto, bool filtrar)
{
    for (int i = 0; i < lista.count(); ++i) {
        ui::Registro* r = lista.at(i);
        const ui::Item* primero = r->item(0);
        // A record without a first item counts as having no state, so it stays visible. The state
        // is read back from the icon number, which corrections must therefore keep up to date.
        const Estado estado = primero ? Estado(primero->iconNumber()) : Estado::Ninguno;
        r->setVisible(!(filtrar && estado != Estado::Ninguno && nombreEstado(estado) != texto));
        // Children are visited even under a hidden record, so their flags are right when the
        // filter changes. Filtering by Mal, a Regular trip is hidden while a Mal load under it
        // keeps its visible flag.
        filtrarEstado(r->children(), texto, filtrar);
    }
}

}  // namespace

// The loads and unloads under a trip go by their own state, as the trip by its own.
void FrmAuditoria::CmbPic_Change()
{
    const QString texto = CmbPic->currentText();
    // With the filter off this still walks all the records, since that is what brings back those
    // hidden by an earlier choice.
    filtrarEstado(Report->records(), texto, filtra(texto));
    Report->populate();
}

namespace {

void expandir(const ui::ListaRegistros& lista, bool expandido)
{
    for (int i = 0; i < lista.count(); ++i) {
        // Goes through all levels, so closing also closes the inner records and they do not
        // reappear open when their parent is opened.
        lista.at(i)->setExpanded(expandido);
        expandir(lista.at(i)->children(), expandido);
    }
}

}  // namespace

void FrmAuditoria::ChExp_Click()
{
    expandir(Report->records(), ChExp->isChecked());
    Report->populate();
}

void FrmAuditoria::TxtFil_Enter()
{
    // Narrows the rows already loaded. The text remains in the box, and CmdVer_Click applies it
    // again to the next load.
    Report->setTextFilter(TxtFil->text());
    Report->populate();
}

bool FrmAuditoria::eventFilter(QObject* objeto, QEvent* evento)
{
    // F2 acts only from the load button; Escape acts from both widgets. Other keys go on to the
    // dialog as usual.
    if ((objeto == CmdVer || objeto == TxtFil) && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_F2 && objeto == CmdVer) {
            FrFil->show();
            TxtFil->setFocus();
            return true;
        }
        // Returning true keeps the key from reaching QDialog, where Escape would close the whole
        // window. Only the box is hidden; its text is not cleared.
        if (tecla == Qt::Key_Escape) {
            FrFil->hide();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmAuditoria::CmdExportar_Click()
{
    util::exportarConDialogo(archivoExportado_, QStringLiteral("Auditoria.xls"), Report->vista());
}

void FrmAuditoria::CmdImprimir_Click()
{
    // What is printed follows the tab in front: the chart draws itself, in landscape, and the grid
    // goes through ImpresionGrilla.
    if (Tabb->currentWidget() == Chart) {
        util::mostrarVistaPrevia(this, QPageLayout::Landscape, [this](QPrinter& printer) { Chart->Imprimir(printer); });
        return;
    }
    util::ImpresionGrilla impresion;
    util::piesDelPrograma(impresion, QStringLiteral("Auditoria"));
    impresion.VistaPrevia(Report->vista(), this);
}

void FrmAuditoria::Imprimir(QPrinter& printer)
{
    // Makes the same choice by tab as CmdImprimir_Click, but goes straight to the printer with no
    // preview.
    if (Tabb->currentWidget() == Chart) {
        Chart->Imprimir(printer);
        return;
    }
    util::ImpresionGrilla impresion;
    util::piesDelPrograma(impresion, QStringLiteral("Auditoria"));
    impresion.Imprimir(Report->vista(), printer);
}

FrmHistorialModif* FrmAuditoria::historial()
{
    // Made on first use and then kept. Callers rely on getting the same window each time: one sets
    // the record, and Timer1_Timer later sets the table and opens it. The form is its parent and
    // destroys it.
    if (!historial_)
        historial_ = new FrmHistorialModif(this);
    return historial_;
}

}  // namespace forrax::audit
