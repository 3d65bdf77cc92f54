/*
 * Runs a stored report: the user picks an option and its filters, and the result is listed,
 * totalled, grouped, charted, printed or exported. Form_Load reads the definition and opens an
 * option through Cargar_Reporte, which prepares its texts, filter rows and columns. CmdVer_Click
 * opens a reader in lectura_ and shows a first screen; a timer reads on in short parts until
 * terminarLlenado groups and charts the rows. columnas_ and filas_ hold that listing for the
 * chart, and marcas_ the column operations a new listing applies. A new option or listing must
 * first end the running one with detenerLlenado.
 */
#include "report_runner/FrmReportes.h"

#include <algorithm>
#include <functional>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

#include "audit/FrmGrafico.h"
#include "core/FiltrosTeclado.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/chart/ChartDesign.h"
#include "platform/chart/ChartView.h"
#include "platform/db/Conexion.h"
#include "platform/db/ConsultaUsuario.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/IconosPorId.h"
#include "platform/ui/PanelPlegable.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "platform/ui/grid/TotalesGrilla.h"
#include "platform/ui/grid/VistaGrilla.h"
#include "report_designer/AlmacenReportes.h"
#include "report_runner/ConsultaReporte.h"
#include "report_runner/EcuacionColumna.h"
#include "report_runner/FrEcu.h"
#include "report_runner/GraficoReporte.h"
#include "report_runner/GrillaResultado.h"
#include "util/Exportarxls.h"

namespace forrax::report_runner {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmReportes"));

// Opens a group row and every group inside it.
void expandirGrupos(ui::Fila& fila)
{
    // A row that is no group ends the recursion.
    if (!fila.isGroupRow())
        return;
    const QVector<ui::Fila*> hijas = fila.childRows();
    fila.setExpanded(true);
    for (ui::Fila* hija : hijas)
        expandirGrupos(*hija);
}
// A row's values by column, as the query gave them.
QVector<QVariant> valoresDe(const ui::Registro& registro)
{
    QVector<QVariant> valores;
    for (int i = 0; i < registro.itemCount(); ++i)
        valores << registro.item(i)->value();
    return valores;
}

constexpr quint32 kFondoDetalle = 0xE0E0E0;  // BGR light grey
// The rows read before "Cargar" returns: more than a screenful, so the first screen
// shows at once however long the result.
constexpr int kFilasPrimeraPantalla = 100;
// Then the grid fills in parts of rows read for about this many ms, the window
// answering between two parts.
constexpr int kMsPorParte = 50;
// The clock is looked at between reads of this many rows, so a part can run past kMsPorParte by up
// to one read.
constexpr int kFilasPorLectura = 256;

// The pair of conversions the grid's totals use: a number is written with two decimals, and a text
// is read as the program reads numbers.
ui::NumerosTotales numerosDelReporte()
{
    return {[](double x) { return core::formatoNumero(x, 2); }, [](const QString& t) { return core::leerNumero(t); }};
}

// An expression column reads to the right, as the totalled ones, and totals as its
// expression over the other totals of its row, in the footer and in each group's total row.
// An averaged column of a "-" caption averages its footer over the days listed. Each total
// shows as its column shows numbers.
void totalizarColumnas(ui::ReportGrid& grilla, const std::vector<ColumnaReporte>& columnas, const QDate& desde,
                         const QDate& hasta, std::shared_ptr<const FormatoResultado> formato)
{
    // Starts from the rules the grid already has, so that those not touched here are kept when the
    // set goes back.
    ui::ReglasTotales reglas = grilla.totals();
    // The rule holds its own share of the format, so replacing formato_ later does not leave the
    // grid with a dangling one.
    reglas.mostrarEn = [formato](int columna, double total) { return formato->total(columna, total); };
    for (int c = 0; c < int(columnas.size()); ++c) {
        if (const std::optional<int> dias = diasDelPromedio(columnas[size_t(c)], desde, hasta))
            reglas.divisoresPie.insert(c, *dias);
        if (columnas[size_t(c)].tipo != TipoColumna::Ecuacion)
            continue;
        grilla.column(c)->setAlignment(Qt::AlignRight);
        try {
            // Totals go through the expression instead of being added up: for a division of two
            // summed columns with rows 10/2 and 30/10, the total is 40/12 = 3.33 and not 5 + 3 =
            // 8. The expression is read once here and copied into the rule; an unreadable one
            // throws before any rule is added.
            const EcuacionColumna ecuacion(columnas[size_t(c)].ecuacion);
            reglas.calculados.append({c, [ecuacion](const QVector<std::optional<double>>& fila) {
                                          return valorEnTotal(ecuacion, {fila.begin(), fila.end()});
                                      }});
        } catch (const AppError&) {
            // An expression that is none has no total; listing its rows says what is wrong.
        }
    }
    grilla.setTotals(std::move(reglas));
}

// Shows a failed listing, filter list or drill-down in one way. errorDeListado decides whether it
// is a warning with a message of its own or an error shown from the exception itself.
void mostrarErrorDeListado(const AppError& e)
{
    const ErrorDeListado error = errorDeListado(e);
    if (error.advertencia)
        kErrores.warn(e, kRutinaListado, error.mensaje, error.titulo);
    else
        kErrores.show(e, kRutinaListado, error.titulo);
}

}  // namespace

// Builds the whole window once; which options, filter rows and dates are seen is decided later by
// Form_Load and Cargar_Reporte. Widgets must exist before the steps that use them: Ocultar_Filtros
// needs the filter rows and the date group, and the connections need the grid, the chart and the
// buttons.
FrmReportes::FrmReportes(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmReportes"));
    auto* filtro = FrFiltro = new QWidget(this);
    filtro->setObjectName(QStringLiteral("FrFiltro"));
    auto* panel = new QVBoxLayout(filtro);
    for (int i = 0; i < int(Op.size()); ++i) {
        Op[size_t(i)] = new QRadioButton(QStringLiteral("Option"), filtro);
        Op[size_t(i)]->setVisible(false);
        panel->addWidget(Op[size_t(i)]);
        // The signal clicked comes from a click and not from setChecked, so Cargar_Reporte can
        // check the button without starting itself again. The index is captured by value because i
        // changes with the loop.
        connect(Op[size_t(i)], &QRadioButton::clicked, this, [this, i] { Op_Click(i); });
    }
    auto* filas = new QFormLayout;
    for (int k = 0; k < kFilasDeFiltro; ++k) {
        LblFiltro[size_t(k)] = new QLabel(QStringLiteral("Filtro1:"), filtro);
        CmbFiltro[size_t(k)] = new QComboBox(filtro);
        CmbFiltro[size_t(k)]->setEditable(true);
        // A text typed by the user is taken as the filter's value but does not join the list of
        // choices when Enter is pressed.
        CmbFiltro[size_t(k)]->setInsertPolicy(QComboBox::NoInsert);
        filas->addRow(LblFiltro[size_t(k)], CmbFiltro[size_t(k)]);
    }
    panel->addLayout(filas);
    FrFechas = new QGroupBox(filtro);
    DTdesde = new QDateEdit(FrFechas);
    DThasta = new QDateEdit(FrFechas);
    for (QDateEdit* d : {DTdesde, DThasta})
        d->setCalendarPopup(true);
    auto* fechas = new QFormLayout(FrFechas);
    fechas->addRow(QStringLiteral("Desde:"), DTdesde);
    fechas->addRow(QStringLiteral("Hasta:"), DThasta);
    panel->addWidget(FrFechas);
    CmbColum = new QComboBox(filtro);
    auto* agrupado = new QFormLayout;
    agrupado->addRow(QStringLiteral("Agrupado Por:"), CmbColum);
    panel->addLayout(agrupado);
    Ch = new QCheckBox(QStringLiteral("Resumido"), filtro);
    ChExp = new QCheckBox(QStringLiteral("Expandir Resultados"), filtro);
    panel->addWidget(Ch);
    panel->addWidget(ChExp);
    CmdVer = new QPushButton(QStringLiteral("Cargar"), filtro);
    panel->addWidget(CmdVer);
    panel->addStretch(1);

    Tabb = new reports::PestanasInforme(this);
    Report = Tabb->Report;
    Chart = Tabb->Chart;
    Report->setGroupByBoxVisible(true);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    CmdExportar = new QPushButton(QStringLiteral("EXPORTAR"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);

    auto* grafico = new QWidget(Tabb);
    ListY = new QListWidget(grafico);
    ListY->setSelectionMode(QAbstractItemView::MultiSelection);
    CmbTipo = new QComboBox(grafico);
    // The order of these entries matters: Graficar_Reporte turns entry 0 into lines, entry 1 into
    // bars and the rest into a pie.
    CmbTipo->addItems(kTiposDeGrafico);
    CmdGraficar = new QPushButton(QStringLiteral("Graficar"), grafico);
    auto* lado = new QVBoxLayout;
    // The hint wraps: on one line it would take the chart's width.
    auto* ayuda = new QLabel(QStringLiteral("Seleccione los valores a graficar(Recuerde que debe tener agrupado por alguna columna)"), grafico);
    ayuda->setWordWrap(true);
    lado->addWidget(ayuda);
    lado->addWidget(ListY, 1);
    auto* tipo = new QFormLayout;
    tipo->addRow(QStringLiteral("Tipo de Grafico:"), CmbTipo);
    lado->addLayout(tipo);
    lado->addWidget(CmdGraficar);
    auto* capaGrafico = new QHBoxLayout(grafico);
    capaGrafico->addLayout(lado, 1);
    capaGrafico->addWidget(Chart, 3);
    Tabb->setPaginaGrafico(grafico);
    cmdcer = ui::botonPlegar(FrFiltro, this);
    FrEspere = new QWidget(this);
    Progreso = new QProgressBar(FrEspere);
    Progreso->setRange(0, 0);  // moves until the rows are in
    auto* espera = new QHBoxLayout(FrEspere);
    espera->setContentsMargins(0, 0, 0, 0);
    espera->addWidget(Progreso);
    // Its room is kept, so that showing it paints it at once without laying the window out.
    QSizePolicy sitio = FrEspere->sizePolicy();
    sitio.setRetainSizeWhenHidden(true);
    FrEspere->setSizePolicy(sitio);
    FrEspere->hide();
    auto* centro = new QHBoxLayout;
    centro->addWidget(filtro);
    centro->addWidget(cmdcer, 0, Qt::AlignTop);
    centro->addWidget(Tabb, 1);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(centro, 1);
    capa->addLayout(ui::filaBotones({CmdExportar, FrEspere}, {CmdImprimir, cmdsalir}));
    Ocultar_Filtros();
    mnu = new QMenu(QStringLiteral("Actuacion de Columna(Boton Derecho)"), this);
    connect(mnu->addAction(QStringLiteral("Sumar")), &QAction::triggered, this, &FrmReportes::mnusum_Click);
    connect(mnu->addAction(QStringLiteral("Promediar")), &QAction::triggered, this, &FrmReportes::mnuprom_Click);
    connect(mnu->addAction(QStringLiteral("Ecuación")), &QAction::triggered, this, &FrmReportes::mnuecue_Click);

    connect(CmdVer, &QPushButton::clicked, this, &FrmReportes::CmdVer_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &FrmReportes::cmdsalir_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmReportes::CmdImprimir_Click);
    connect(CmdExportar, &QPushButton::clicked, this, &FrmReportes::CmdExportar_Click);
    connect(Report, &ui::ReportGrid::rowDoubleClicked, this, [this](ui::Fila* fila) { Report_RowDblClick(fila); });
    connect(CmdGraficar, &QPushButton::clicked, this, &FrmReportes::Graficar_Reporte);
    connect(Chart, &chart::ChartView::pointDoubleClicked, this, [this](chart::PointRef p) { Chart_DblClickHotSpot(p.point); });
    // The summary holds only the totals of the groups it was made of: another grouping
    // lists the report again.
    connect(CmbColum, &QComboBox::activated, this, [this] { Ch->isChecked() ? CmdVer_Click() : agrupar(); });
    connect(Ch, &QCheckBox::clicked, this, &FrmReportes::Ch_Click);
    // A click on a header or on a cell remembers the column, which is the one the popup menu's
    // three actions work on.
    connect(Report, &ui::ReportGrid::columnClicked, this, [this](ui::Columna* c) { Col_Seleccionada = c->itemIndex(); });
    connect(Report, &ui::ReportGrid::itemClicked, this,
            [this](ui::Fila*, ui::Columna* c, ui::Item*) { Col_Seleccionada = c->itemIndex(); });
    connect(Report, &ui::ReportGrid::mouseReleased, this, [this](Qt::MouseButton boton, Qt::KeyboardModifiers, QPoint punto) {
        if (boton == Qt::RightButton)
            mnu->popup(Report->mapToGlobal(punto));
    });
    // However the grid was grouped, once the groups have their totals the chart is drawn
    // again and the summary follows; while the grid fills, that waits for its end.
    connect(Report, &ui::ReportGrid::groupTotalsUpdated, this, [this] {
        if (llenando())
            return;
        // The chart is drawn from filas_ and not from the grid, so the records that the summary
        // removes next are still counted in it.
        Graficar_Reporte();
        if (Ch->isChecked())
            Mostrar_Resumido();
    });
    // A column dropped on the grid's grouping box is the grouping column of the chart too.
    connect(Report, &ui::ReportGrid::columnOrderChanged, this, [this](ui::Columna* columna, int motivo) {
        // findData gives -1 for a column that is not offered, and max turns that into entry 0, no
        // grouping. Setting the entry here does not group again, because the combo's handler
        // listens to activated, which a change made by code does not emit.
        if (motivo == ui::ReportGrid::kAgregadaAlAgrupamiento)
            CmbColum->setCurrentIndex(std::max(0, CmbColum->findData(columna->itemIndex())));
        else if (Report->groupOrder().isEmpty())
            CmbColum->setCurrentIndex(0);
    });
    connect(Report, &ui::ReportGrid::childrenRequested, this, &FrmReportes::Mostrar_Detalle);
    llenado_ = new QTimer(this);
    llenado_->setSingleShot(true);
    // With no delay and a single shot, each start gives one part of reading after the events
    // already waiting have had their turn; leerParte starts it again while rows remain.
    llenado_->setInterval(0);
    connect(llenado_, &QTimer::timeout, this, &FrmReportes::seguirLlenando);
}

// Defaulted here, where the types held by the unique_ptr members are complete.
FrmReportes::~FrmReportes() = default;

// Made on first use and then reused for the column pass, the filter lists and the listing.
db::ConsultaUsuario& FrmReportes::consulta()
{
    if (!consulta_)
        consulta_ = std::make_unique<db::ConsultaUsuario>(core::conexion());
    return *consulta_;
}

// Separate from consulta(), so that a row can be opened for its detail while lectura_ is still
// reading through the other one.
db::ConsultaUsuario& FrmReportes::consultaDetalle()
{
    if (!consultaDetalle_)
        consultaDetalle_ = std::make_unique<db::ConsultaUsuario>(core::conexion());
    return *consultaDetalle_;
}

// The path is built from the report's name, so it is of use once Form_Load has read the
// definition.
QString FrmReportes::archivoSeteos() const
{
    return archivoDeSeteos(core::globales().carpeta, definicion_.nombre);
}

// Throws when the report is gone, and leaves that error to the caller; an unreadable settings
// file, in contrast, is reported here and loading goes on.
void FrmReportes::Form_Load(qint64 id, const QDate& fechaDatos)
{
    // The dates come before any option is opened, because the column pass already reads them. For
    // data up to the 20th the range is the 13th to the 20th, eight days counting both ends.
    DTdesde->setDate(fechaDatos.addDays(-7));
    DThasta->setDate(fechaDatos);
    std::optional<report_designer::DefinicionReporte> leida = report_designer::leerReporte(core::conexion(), id);
    if (!leida)
        throw AppError(3021, QStringLiteral("El reporte ya no existe."));
    definicion_ = std::move(*leida);
    setWindowTitle(definicion_.nombre);
    setWindowIcon(ui::iconoPorId(definicion_.icono));  // the picture of the report's ribbon button
    const std::vector<BotonOpcion> opciones = opcionesVisibles(definicion_);
    for (const BotonOpcion& b : opciones) {
        Op[size_t(b.numero)]->setText(b.nombre);
        Op[size_t(b.numero)]->setVisible(true);
    }
    std::optional<int> guardada;
    try {
        guardada = leerSeteos(archivoSeteos());
    } catch (const AppError& e) {
        // Said in the routine's own short form; the file goes, and closing writes it anew.
        kErrores.show(e, QStringLiteral("Abrir_Seteos"));
        QFile::remove(archivoSeteos());
    }
    // guardada is empty when its file could not be read, and the choice is then made without it.
    // If no option comes back, opcion_ stays empty and "Cargar" does nothing.
    if (const std::optional<int> inicial = opcionInicial(opciones, guardada))
        Op_Click(*inicial);
}

void FrmReportes::Ocultar_Filtros()
{
    for (int k = 0; k < kFilasDeFiltro; ++k) {
        LblFiltro[size_t(k)]->setVisible(false);
        CmbFiltro[size_t(k)]->setVisible(false);
        CmbFiltro[size_t(k)]->clear();
    }
    // The group is hidden but its two days are kept, so the range chosen for one option carries
    // over to the next.
    FrFechas->setVisible(false);
}

void FrmReportes::Op_Click(int opcion)
{
    // A call that arrives while an option is loading is dropped, so that opcion_, preparada_ and
    // columnas_ are not filled from two options by turns.
    if (cargando_)
        return;
    cargando_ = true;
    try {
        Cargar_Reporte(opcion);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Reporte"), QStringLiteral("Error en Cargar_Reporte "));
    }
    // Reached after a failure too, since the error is caught above; otherwise one failed load
    // would block the option buttons.
    cargando_ = false;
}

// Switches the window to one option without listing it. The order counts: preparada_ must be set
// before valoresElegidos reads the filter rows by it, and the columns must be shown before the
// stored chart choices can be found in the lists.
void FrmReportes::Cargar_Reporte(int opcion)
{
    // The rows still to come belong to the former option and would be added under the new one's
    // columns.
    detenerLlenado();
    opcion_ = opcion;
    // The marks name columns by number, and those numbers mean other columns in another option.
    marcas_.clear();
    Op[size_t(opcion)]->setChecked(true);
    const report_designer::OpcionReporte& o = definicion_.opciones[size_t(opcion)];
    preparada_ = prepararConsulta(o);
    Ocultar_Filtros();
    for (int k = 0; k < int(preparada_.filtros.size()) && k < kFilasDeFiltro; ++k) {
        const FiltroDeReporte& f = preparada_.filtros[size_t(k)];
        LblFiltro[size_t(k)]->setText(f.nombre);
        LblFiltro[size_t(k)]->setVisible(true);
        CmbFiltro[size_t(k)]->setVisible(true);
        // A filter without a query of choices stays a plain box to type in.
        if (!f.sqlOpciones.isEmpty())
            Cargar_Opciones_Filtro(f.sqlOpciones, k);
    }
    if (preparada_.fechas) {
        FrFechas->setTitle(*preparada_.fechas);
        FrFechas->setVisible(true);
    }
    std::vector<ColumnaReporte> columnas;
    try {
        columnas = columnasDeOpcion(consulta(), o, preparada_, valoresElegidos(), core::conexion().dialect());
    } catch (const AppError& e) {
        // Clears the former option's columns, so that they do not stand under the new option's
        // filters; the filter rows stay and the user can still try "Cargar".
        mostrarColumnas({});
        mostrarErrorDeListado(e);
        return;
    }
    mostrarColumnas(columnas);
    // The chart the author stored: its type, its category column and its value columns.
    for (const report_designer::FilaGrafico& g : o.grafico) {
        if (const int tipo = CmbTipo->findText(g.tipoGrafico); tipo >= 0)
            CmbTipo->setCurrentIndex(tipo);
        // A category that is not among the shown columns falls back to entry 0, no grouping.
        // Nothing is grouped yet: the choice takes effect when a listing ends.
        if (g.eje == QStringLiteral("X"))
            CmbColum->setCurrentIndex(std::max(0, CmbColum->findText(sinMarcas(g.campo))));
        // This overrides the selection that mostrarColumnas carried over: a column stored for the
        // Y axis is selected, and one stored for another axis is deselected.
        for (QListWidgetItem* i : ListY->findItems(sinMarcas(g.campo), Qt::MatchExactly))
            i->setSelected(g.eje == QStringLiteral("Y"));
    }
}

void FrmReportes::Cargar_Opciones_Filtro(const QString& sql, int fila)
{
    QComboBox* combo = CmbFiltro[size_t(fila)];
    QStringList valores;
    try {
        valores = valoresDeFiltro(consulta(), sql);
    } catch (const AppError& e) {
        // The failure is shown and the row is then filled as if the query had given no values.
        mostrarErrorDeListado(e);
    }
    const ListaFiltro lista = listaDeFiltro(valores);
    combo->clear();
    combo->addItems(lista.entradas);
    // The index goes first and the text last, because changing the current entry rewrites the edit
    // box. Without the -1 the first entry would be the chosen one, since adding to an empty combo
    // selects it.
    combo->setCurrentIndex(-1);
    combo->setEditText(lista.texto);
}

// Gives the grid a new set of columns and no rows, and rebuilds the lists that depend on them. It
// serves the column pass and the start of each listing, so the user's grouping and chart columns
// are carried across by title.
void FrmReportes::mostrarColumnas(const std::vector<ColumnaReporte>& columnas)
{
    // Read before the lists are cleared below, which would lose the choice.
    const QString elegida = CmbColum->currentText();
    QStringList series;
    for (const QListWidgetItem* i : ListY->selectedItems())
        series << i->text();
    columnas_ = columnas;
    filas_.clear();
    Report->loadTable(captionsDeGrilla(columnas), {}, numerosDelReporte());
    // No totals until a listing gives them.
    for (int c = 0; c < Report->columnCount(); ++c)
        Report->column(c)->setFooterText({});
    // A new format for each set of columns; it must be ready before the totals take their share of
    // it and before agregarFilas writes cell texts with it.
    formato_ = std::make_shared<FormatoResultado>(columnas);
    totalizarColumnas(*Report, columnas, DTdesde->date(), DThasta->date(), formato_);
    Cargar_Reportes();
    CmbColum->clear();
    // Entry 0 is held by "no grouping", which is why the rest of the window tests for an index
    // above 0.
    CmbColum->addItem(kSinAgrupar, -1);
    for (int c = 0; c < int(columnas.size()); ++c) {
        Report->column(c)->setCaption(columnas[size_t(c)].titulo);
        Report->column(c)->setVisible(!columnas[size_t(c)].oculta);
        if (columnas[size_t(c)].oculta)
            continue;
        // The column's number goes with the entry because hidden columns shift the positions: with
        // column 1 hidden, column 0 is entry 1 and column 2 is entry 2.
        CmbColum->addItem(columnas[size_t(c)].titulo, c);
    }
    // A title that is gone or hidden in the new columns means no grouping.
    CmbColum->setCurrentIndex(std::max(0, CmbColum->findText(elegida)));
    for (int i = 0; i < ListY->count(); ++i)
        ListY->item(i)->setSelected(series.contains(ListY->item(i)->text()));
}

// Offers for the chart the columns that are shown and have an operation, each with its column
// number as data, since its place in the list differs. The new entries start unselected;
// mostrarColumnas selects them again by title.
void FrmReportes::Cargar_Reportes()
{
    ListY->clear();
    for (int c = 0; c < int(columnas_.size()); ++c) {
        if (columnas_[size_t(c)].oculta || columnas_[size_t(c)].tipo == TipoColumna::Simple)
            continue;
        auto* item = new QListWidgetItem(columnas_[size_t(c)].titulo, ListY);
        item->setData(Qt::UserRole, c);
    }
}

// Runs the drill-down query when a row is first asked for its children. It takes the values kept
// from the listing and not what the filter boxes show now, so the detail fits the listed row even
// after the user has changed a filter.
void FrmReportes::Mostrar_Detalle(ui::Registro* registro)
{
    QVector<QVector<QVariant>> filas;
    try {
        // The cursor lives inside the try block, so it is back to normal before an error message
        // opens.
        const ui::WaitCursor cursor;
        filas = filasDeDetalle(consultaDetalle(), preparada_, valoresListados_, valoresDe(*registro), core::conexion().dialect());
    } catch (const AppError& e) {
        mostrarErrorDeListado(e);
        return;
    }
    ui::ListaRegistros& hijos = registro->children();
    for (const QVector<QVariant>& fila : filas) {
        ui::Registro* hijo = hijos.add();
        for (const QVariant& valor : fila)
            hijo->addItem(db::fechaComoEnServidor(valor))->setBackColor(kFondoDetalle);
    }
}

// Replaces the grid's grouping with the one chosen in the combo; entry 0 leaves it ungrouped.
void FrmReportes::agrupar()
{
    // The grouping chosen while the grid fills is made once it is full.
    if (llenando())
        return;
    Report->clearGroupOrder();
    const int columna = CmbColum->currentData().toInt();
    // The index is tested first because entry 0 carries -1, which is no column.
    if (CmbColum->currentIndex() > 0 && Report->column(columna))
        Report->groupBy(Report->column(columna));
    if (ChExp->isChecked())
        for (const std::shared_ptr<ui::Fila>& fila : Report->rows())
            expandirGrupos(*fila);
    // The chart and the summary follow from the signal this leads to, so they are not drawn here.
    Report->updateGroupTotals();
}

void FrmReportes::Ch_Click()
{
    // The summary removes records from the grid, so unchecking cannot bring them back and the
    // report is listed again.
    if (Ch->isChecked())
        Mostrar_Resumido();
    else
        CmdVer_Click();
}

// Leaves just the group totals, as plain rows without groups. This cannot be undone on the grid;
// filas_ still has every row read, which keeps the chart whole.
void FrmReportes::Mostrar_Resumido()
{
    ui::ListaRegistros& registros = Report->records();
    const auto esTotal = [](const std::shared_ptr<ui::Registro>& r) { return r->isGroupTotal(); };
    // Without groups there are no totals to sum the report up: the grid stays whole.
    if (std::none_of(registros.todos().begin(), registros.todos().end(), esTotal))
        return;
    // Collected before the grouping is cleared, since the group order is where the columns are
    // found.
    QVector<int> visibles;  // the grouping columns and the day show again
    for (ui::Columna* c : Report->groupOrder())
        visibles << c->itemIndex();
    if (ui::Columna* fecha = Report->findColumn(QStringLiteral("Fecha")))
        visibles << fecha->itemIndex();
    Report->clearGroupOrder();
    for (int c = 0; c < Report->columnCount(); ++c)
        if (visibles.contains(Report->column(c)->itemIndex()))
            Report->column(c)->setVisible(true);
    // The totals are records of the grid itself, so removing the rest leaves them as its content.
    registros.removeIf([](const ui::Registro& r) { return !r.isGroupTotal(); });
    for (const std::shared_ptr<ui::Registro>& r : registros.todos())
        for (const int i : visibles)
            if (ui::Item* item = r->item(i))
                item->setValue(QVariant(item->value()));
    Report->populate();
}

// Reads the filter boxes by row, as preparada_ numbers them. The entry that stands for an empty
// list becomes an empty text, or it would be sent as a value; "Seleccione..." may go through, as
// the query text takes it for nothing chosen.
ValoresElegidos FrmReportes::valoresElegidos() const
{
    ValoresElegidos v;
    for (int k = 0; k < int(preparada_.filtros.size()) && k < kFilasDeFiltro; ++k) {
        const QString texto = CmbFiltro[size_t(k)]->currentText();
        v.filtros << (texto == kNoExistenDatos ? QString() : texto);
    }
    v.desde = DTdesde->date();
    v.hasta = DThasta->date();
    return v;
}

// Lists the report from the start with the values now on screen. The listing under way is stopped
// before the numbers are checked, so a refused number ends it too and leaves the rows read so far.
void FrmReportes::CmdVer_Click()
{
    if (!opcion_)
        return;
    detenerLlenado();
    // A number the program does not write is refused as the other number boxes do.
    if (const std::optional<int> fila = filtroNoNumerico(preparada_, valoresElegidos())) {
        core::avisarSoloNumeros();
        CmbFiltro[size_t(*fila)]->setFocus();
        return;
    }
    // Kept apart from the boxes, which the user may change while the grid fills; the drill-down
    // needs the values this listing was made with.
    valoresListados_ = valoresElegidos();
    leerParte([this] {
        const ui::WaitCursor cursor;
        // The wait frame shows with the first rows and stays while the grid fills; the
        // wait cursor stands for the first read. Painting the frame before it would cost
        // more than reading a first screen.
        FrEspere->show();
        lectura_ = std::make_unique<LecturaReporte>(consulta(), opcionListada(), preparada_,
                                                    valoresListados_, core::conexion().dialect());
        // The columns come before the rows: they empty the grid and filas_ and make the format
        // that agregarFilas uses. If opening the reader throws, this is not reached and the former
        // listing stays on screen.
        mostrarColumnas(lectura_->columnas());
        agregarFilas(lectura_->siguientes(kFilasPrimeraPantalla));
    });
}

// The timer's step: adds one part of the rows and lets leerParte decide whether another follows.
void FrmReportes::seguirLlenando()
{
    if (!lectura_)
        return;
    leerParte([this] {
        QElapsedTimer reloj;
        reloj.start();
        // Reads at least once, so a slow query still moves forward. With reads of 20 ms the clock
        // shows 20, 40 and 60, so the third read ends the part after at most 768 rows.
        do
            agregarFilas(lectura_->siguientes(kFilasPorLectura));
        while (!lectura_->terminada() && reloj.elapsed() < kMsPorParte);
    });
}

// Runs one piece of reading and then ends the listing or plans the next piece. A leer that returns
// without throwing must leave lectura_ set, because it is asked right after whether it has
// finished.
void FrmReportes::leerParte(const std::function<void()>& leer)
{
    try {
        leer();
    } catch (const AppError& e) {
        // The grid keeps the rows read so far.
        detenerLlenado();
        // Shown after the timer has been stopped, so no further part is read while the message is
        // open.
        mostrarErrorDeListado(e);
        return;
    }
    if (lectura_->terminada())
        terminarLlenado();
    else
        llenado_->start();
}

void FrmReportes::agregarFilas(const QVector<QVector<QVariant>>& filas)
{
    // An empty read, as from a query without rows, leaves the grid as it is.
    if (filas.isEmpty())
        return;
    // A day sorts, groups, prints and exports as a day on either engine.
    QVector<QVector<QVariant>> leidas = filas;
    // Works on a copy, because the rows come in as const; the converted ones go to the grid and to
    // filas_ alike.
    db::fechasComoEnServidor(leidas);
    ui::ListaRegistros& registros = Report->records();
    // The first new record's index. With 100 rows in the grid it is 100, and populateAppended
    // starts there instead of building all the rows again.
    const int primero = registros.count();
    for (const QVector<QVariant>& valores : std::as_const(leidas)) {
        ui::Registro* r = registros.add();
        r->addItems(valores);
        // Marks the row as one that can be opened without reading its detail; the query runs in
        // Mostrar_Detalle when the grid asks for the children.
        r->setChildrenPending(lectura_->conDetalle());
        const std::vector<std::optional<QString>> textos = formato_->anotar(valores);
        // A text of the format's own becomes the cell's caption; the value under it is left as
        // read. Cells without one keep the look the grid gives them.
        for (int c = 0; c < int(textos.size()); ++c)
            if (textos[size_t(c)])
                r->item(c)->setCaption(*textos[size_t(c)]);
    }
    filas_ += leidas;
    Report->populateAppended(primero);
}

// Closes a listing that has read all it will read. Totals, grouping and chart wait for this point,
// so that they are made once over the whole result and not again for each part.
void FrmReportes::terminarLlenado()
{
    // Both notices are taken from the reader now, as it is dropped before they are shown.
    const bool recortada = lectura_->recortada();
    const QString sinValor = avisoSinValor(lectura_->sinValor());
    // Must come before the grouping: agrupar and the handler of the group totals do nothing while
    // a listing is under way.
    lectura_.reset();
    FrEspere->hide();
    Report->updateFooterTotals();
    // The chart is drawn again once the groups have their totals, or at once without them.
    if (CmbColum->currentIndex() > 0)  // a fresh listing has no group totals to take away
        agrupar();
    else
        Graficar_Reporte();
    // The notices come last, when the grid and the chart are already complete behind them. filas_
    // holds what was listed, so its size is the number to tell.
    if (recortada)
        dialogs().message(QStringLiteral("El reporte tiene más filas de las que se muestran: se muestran las primeras %1.")
                              .arg(core::formatoNumero(double(filas_.size()), 0)),
                          windowTitle(), MsgIcon::Information, MsgButtons::Ok);
    if (!sinValor.isEmpty())
        dialogs().message(sinValor, windowTitle(), MsgIcon::Information, MsgButtons::Ok);
}

// Ends a listing wherever it stands, and does no harm when none is running. The timer and the
// reader go together; the rows already in the grid and in filas_ stay.
void FrmReportes::detenerLlenado()
{
    FrEspere->hide();
    llenado_->stop();
    lectura_.reset();
}

void FrmReportes::CmdImprimir_Click()
{
    std::optional<std::pair<QDate, QDate>> fechas;
    // isHidden tells whether the group itself was hidden for this option. isVisible would also be
    // false when the whole filter panel is folded away, and the dates would drop out of the title.
    if (!FrFechas->isHidden())
        fechas = std::pair{DTdesde->date(), DThasta->date()};
    std::vector<FiltroElegido> filtros;
    for (int k = 0; k < kFilasDeFiltro; ++k)
        if (!LblFiltro[size_t(k)]->isHidden())
            filtros.push_back({LblFiltro[size_t(k)]->text(), CmbFiltro[size_t(k)]->currentText()});
    Tabb->vistaPrevia(this, tituloDeImpresion(windowTitle(), fechas, filtros));
}

void FrmReportes::CmdExportar_Click()
{
    ui::VistaGrilla vista = Report->vista(ui::DetalleVista::Valores);
    // The workbook ends with the general totals, as the footer shows them.
    if (!vista.pie.isEmpty()) {
        ui::FilaMostrada totales;
        // The footer goes by the place of a column in the view, the cells of a row by its item
        // index. If the column with item index 4 stands first, footer 0 goes to cell 4 and the row
        // grows to five cells.
        for (int c = 0; c < vista.columnas.size(); ++c) {
            const int item = vista.columnas[c].itemIndex;
            if (totales.valores.size() <= item)
                totales.valores.resize(item + 1);
            totales.valores[item] = vista.pie.value(c);
        }
        vista.filas << totales;
    }
    util::exportarConDialogo(exportado_, windowTitle(), vista);
}

// Opens the audit on the day of the row, which diaDeFila finds from the column titles and the
// row's values. Nothing happens when no function to open a day has been set.
void FrmReportes::Report_RowDblClick(ui::Fila* fila)
{
    // A group's row stands for many days: it only opens and closes.
    if (!fila || !fila->record() || !audit::FrmGrafico::abrirDia())
        return;
    QStringList titulos;
    for (const ColumnaReporte& c : columnas_)
        titulos << c.titulo;
    QDate dia;
    try {
        dia = diaDeFila(titulos, valoresDe(*fila->record()), QDate::currentDate());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Report_RowDblClick"), QStringLiteral("Error"));
        return;
    }
    audit::FrmGrafico::abrirDia()(dia);
}

// Draws the selected columns from the rows read, by category when a grouping column is chosen. It
// can be called at any time after the columns are set, also with no rows or no selection.
void FrmReportes::Graficar_Reporte()
{
    std::vector<int> series;
    for (int i = 0; i < ListY->count(); ++i)
        if (ListY->item(i)->isSelected())
            series.push_back(ListY->item(i)->data(Qt::UserRole).toInt());
    std::optional<int> agrupada;
    if (CmbColum->currentIndex() > 0)
        agrupada = CmbColum->currentData().toInt();
    const DatosGrafico datos = datosGrafico(columnas_, filas_, agrupada, series, DTdesde->date(), DThasta->date());
    // Kept so that a double click can turn a point's number into its day; it must be renewed with
    // each drawing.
    diasGrafico_ = datos.dias;
    chart::ChartDesign d;
    const int tipo = int(kTiposDeGrafico.indexOf(CmbTipo->currentText()));
    d.kind = tipo == 0 ? chart::ChartKind::Line : tipo == 1 ? chart::ChartKind::Bar : chart::ChartKind::Pie;
    d.title = windowTitle();
    d.labels = datos.etiquetas;
    d.x.title = agrupada ? CmbColum->currentText() : (columnas_.empty() ? QString() : columnas_.front().titulo);
    d.x.labelsAngle = 20;
    d.y.title = QStringLiteral("Comparativo según lo seleccionado");
    d.y.decimals = 2;
    // datos.valores follows the order of series, so s means the same column in both; a point's x
    // is its position k, the place of its label.
    for (size_t s = 0; s < series.size(); ++s) {
        chart::Series serie{columnas_[size_t(series[s])].titulo};
        for (int k = 0; k < datos.valores[s].size(); ++k)
            serie.points << chart::Point{double(k), datos.valores[s][k]};
        d.series << serie;
    }
    // A pie shows one column: the last one chosen.
    if (d.kind == chart::ChartKind::Pie && d.series.size() > 1)
        d.series = {d.series.last()};
    Chart->draw(d);
}

void FrmReportes::Chart_DblClickHotSpot(int punto)
{
    if (!audit::FrmGrafico::abrirDia())
        return;
    // A chart of days opens the audit on the point's day; any other on the audit's own days.
    const bool esDia = punto >= 0 && punto < int(diasGrafico_.size());
    // With three days kept, points 0 to 2 pass their day; -1 or 3 passes a null date.
    audit::FrmGrafico::abrirDia()(esDia ? diasGrafico_[size_t(punto)] : QDate());
}

// What a listing runs with: a copy of the option with the marks written in. definicion_ is left
// alone, so the marks last no longer than marcas_.
report_designer::OpcionReporte FrmReportes::opcionListada() const
{
    report_designer::OpcionReporte o = definicion_.opciones[size_t(opcion_.value_or(0))];
    escribirEcuaciones(o.totaliza, marcas_);
    return o;
}

void FrmReportes::mnusum_Click()
{
    marcarColumna(TipoColumna::Suma);
}

void FrmReportes::mnuprom_Click()
{
    marcarColumna(TipoColumna::Promedio);
}

// Gives the clicked column a sum or an average for this window, without storing it in the report.
// Column 0 cannot be marked, and neither can a number beyond the present columns, which may be
// fewer than when the click was made.
void FrmReportes::marcarColumna(TipoColumna tipo)
{
    if (Col_Seleccionada <= 0 || Col_Seleccionada >= int(columnas_.size()))
        return;
    ColumnaReporte& c = columnas_[size_t(Col_Seleccionada)];
    // A column's former mark goes first, so it has one at most: marking a sum and then an average
    // leaves the average.
    std::erase_if(marcas_, [this](const CambioEcuacion& m) { return m.columna == Col_Seleccionada; });
    marcas_.push_back({Col_Seleccionada, c.campo, tipo == TipoColumna::Suma ? kOperacionSuma : kOperacionPromedia});
    // Changed at once so that the chart's list offers the column now; the grid's totals change
    // with the next listing.
    c.tipo = tipo;
    Cargar_Reportes();
    preguntarActualizar();
}

// Opens the expression editor for the current option, under the same limits on the column as the
// other two actions.
void FrmReportes::mnuecue_Click()
{
    if (Col_Seleccionada <= 0 || Col_Seleccionada >= int(columnas_.size()) || !opcion_)
        return;
    auto* editor = new FrEcu(this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->cargar(definicion_.id, *opcion_, columnasEcuacion(columnas_, definicion_.opciones[size_t(*opcion_)]));
    connect(editor, &FrEcu::validado, this, &FrmReportes::ecuacionesValidadas);
    // Returns at once, with the editor open over the window; the outcome arrives through validado,
    // which is why it is connected first. The editor deletes itself on closing.
    editor->open();
}

// The editor has already stored the changes, so here they are written into the definition in
// memory, which later listings copy.
void FrmReportes::ecuacionesValidadas(const Validacion& validacion)
{
    escribirEcuaciones(definicion_.opciones[size_t(*opcion_)].totaliza, validacion.cambios);
    // A column given an expression or left without one is what the stored option says.
    for (const CambioEcuacion& c : validacion.cambios)
        std::erase_if(marcas_, [&c](const CambioEcuacion& m) { return m.columna == c.columna; });
    QStringList campos;
    for (const ColumnaReporte& c : columnas_)
        campos << c.campo;
    // Worked out after the definition and the marks are up to date, since opcionListada joins
    // both. The fields stay the same; what can change is the operation of each column.
    columnas_ = columnasReporte(campos, opcionListada());
    Cargar_Reportes();
    preguntarActualizar();
}

// "No" leaves the grid as it is, and the changes wait for the next listing.
void FrmReportes::preguntarActualizar()
{
    if (dialogs().message(QStringLiteral("¿Desea actualizar la grilla?"), {}, MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes)
        CmdVer_Click();
}

void FrmReportes::Guardar_Seteos()
{
    // Without an id no report was loaded, so there is no name for the file and no option to keep.
    if (definicion_.id == 0)
        return;
    try {
        guardarSeteos(archivoSeteos(), opcion_);
    } catch (const AppError& e) {
        // Reported but not passed on, so a file that cannot be written does not keep the window
        // from closing.
        kErrores.show(e, QStringLiteral("Guardar_Seteos"));
    }
}

void FrmReportes::cmdsalir_Click()
{
    close();
}

void FrmReportes::closeEvent(QCloseEvent* evento)
{
    // Stops the reading first, so that no timer step goes on filling a closed window.
    detenerLlenado();
    Guardar_Seteos();
    evento->accept();
}

}  // namespace forrax::report_runner
