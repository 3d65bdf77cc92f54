/*
 * Shows the stored milkings as a list and a chart, and lets the user add, modify, delete, import,
 * print and upload them. The filter widgets are read by filtro(), Cargar_Ordene() queries with it
 * into lista_, and the grid and the chart are both drawn from lista_, so whatever changes the
 * stored milkings ends by calling Cargar_Ordene(). The entry panel is opened by abrirEntrada(),
 * which records Modo; cmdgrabar_Click() later reads Modo and Id_Seleccionado to tell a new milking
 * from a stored one. The constructor builds and connects the widgets without touching the
 * database; Form_Load() fills them.
 */
#include "production/FrmCabProd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

#include "ProgramVersion.h"
#include "core/Empresa.h"
#include "core/FiltrosTeclado.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "herds/FilaSiguiente.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/SalidaConCambios.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"
#include "production/DisenoProduccion.h"
#include "production/EnvioProduccion.h"
#include "production/GrillaProduccion.h"
#include "production/ImportacionCarpeta.h"
#include "production/ImportacionCsv.h"
#include "production/ImportacionExcel.h"
#include "production/Produccion.h"
#include "production/ReglasProduccion.h"
#include "reports/SemanaInicio.h"
#include "util/ImpresionGrilla.h"
#include "util/frmBack.h"

namespace forrax::production {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmCabProd"));
// Saving compares Modo with kModoAgregar alone: another value is saved as a change to
// Id_Seleccionado, so a third mode would need its own branch in cmdgrabar_Click.
const QString kModoAgregar = QStringLiteral("agregar");
const QString kModoModificar = QStringLiteral("modificar");
const QString kTodas = QStringLiteral("Todas");

// With NoInsert, a text typed and confirmed with Enter stays in the edit field without joining the
// list, which holds what the program loaded.
QComboBox* caja(QWidget* parent, bool editable = false)
{
    auto* c = new QComboBox(parent);
    c->setEditable(editable);
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// Clearing also drops the current choice; once the texts are in, Qt makes the first one current,
// and an empty list leaves none. Callers that want a blank box must blank it after this call.
void llenarTextos(QComboBox* c, const QStringList& textos)
{
    c->clear();
    c->addItems(textos);
}

// An unticked box gives no value at all, which is different from a ticked box with nothing chosen:
// that one gives an empty text.
std::optional<QString> siMarcada(const QCheckBox* marca, const QComboBox* caja)
{
    return marca->isChecked() ? std::optional<QString>(caja->currentText()) : std::nullopt;
}

}  // namespace

// The two panels are built before the layout and before conectar(), since both use the pointers
// that construirEntrada and construirImportacion set. The panels start hidden above the tabs, and
// isVisible() of FrRegistrar serves later as the sign that an entry is open.
FrmCabProd::FrmCabProd(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCabProd"));
    setWindowTitle(QStringLiteral("Cabezas y Produccion"));

    FrFiltro = new QGroupBox(this);
    ChAct = new QCheckBox(QStringLiteral("Por Actividad"), FrFiltro);
    CmbAct = caja(FrFiltro);
    ChTurno = new QCheckBox(QStringLiteral("Por Turno"), FrFiltro);
    CmbTurno = caja(FrFiltro);
    ChUsuario = new QCheckBox(QStringLiteral("Por Usuario"), FrFiltro);
    CmbUsuario = caja(FrFiltro);
    ChFec = new QCheckBox(QStringLiteral("Por Fechas"), FrFiltro);
    ChFec->setChecked(true);
    DTdesde = ui::nuevaFecha(FrFiltro);
    DThasta = ui::nuevaFecha(FrFiltro);
    // These start disabled to match their unticked boxes. The toggled handlers are connected at
    // the end of the constructor and run on a change, so the starting state has to be set by hand;
    // ChFec starts ticked, and its dates stay enabled.
    for (QComboBox* c : {CmbAct, CmbTurno, CmbUsuario})
        c->setEnabled(false);
    ChExp = new QCheckBox(QStringLiteral("Expandir Resultados"), FrFiltro);
    CmdVer = new QPushButton(QStringLiteral("Cargar"), FrFiltro);
    CmdSincro = new QPushButton(QStringLiteral("Sincronizar"), FrFiltro);
    CmdImportar = new QPushButton(QStringLiteral("Importar"), FrFiltro);
    mnu = new QMenu(this);
    mnusincN = mnu->addAction(QStringLiteral("Sincronizar en la Nube"));
    mnudelP = mnu->addAction(QStringLiteral("Leer Archivo Externo"));
    auto* filtro = new QVBoxLayout(FrFiltro);
    for (QWidget* w : std::initializer_list<QWidget*>{ChAct, CmbAct, ChTurno, CmbTurno, ChUsuario, CmbUsuario, ChFec})
        filtro->addWidget(w);
    auto* fechas = new QFormLayout;
    fechas->addRow(QStringLiteral("Desde:"), DTdesde);
    fechas->addRow(QStringLiteral("Hasta:"), DThasta);
    filtro->addLayout(fechas);
    for (QWidget* w : std::initializer_list<QWidget*>{ChExp, CmdVer, CmdSincro, CmdImportar})
        filtro->addWidget(w);
    filtro->addStretch(1);

    Tabb = new QTabWidget(this);
    Report = new ui::ReportGrid(Tabb);
    Report->setMultipleSelection(true);
    Chart = new chart::ChartView(Tabb);
    Tabb->addTab(Report, QStringLiteral("Datos"));
    Tabb->addTab(Chart, QStringLiteral("Grafico"));
    construirEntrada();
    construirImportacion();

    cmdagregar = new QPushButton(QStringLiteral("Agregar"), this);
    CmdModificar = new QPushButton(QStringLiteral("Modificar"), this);
    cmdborrar = new QPushButton(QStringLiteral("Eliminar"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    // The order matters: botones() enables the delete button whatever its argument, so the next
    // line has to come after it to keep deleting off until a row is selected.
    botones(false);
    cmdborrar->setEnabled(false);

    auto* centro = new QHBoxLayout;
    centro->addWidget(FrFiltro);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(FrRegistrar);
    derecha->addWidget(FrDesFin);
    derecha->addWidget(Tabb, 1);
    centro->addLayout(derecha, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(centro, 1);
    layout->addLayout(ui::filaBotones({cmdagregar, CmdModificar, cmdborrar}, {CmdImprimir, cmdsalir}));
    resize(1000, 640);
    ui::sinBotonPorDefecto(this);
    conectar();
}

// The shift can be typed, so a milking may bring a shift that was never stored; the activity is
// chosen from the list, as it serves to filter the grid and is not saved from here.
void FrmCabProd::construirEntrada()
{
    FrRegistrar = new QGroupBox(this);
    DTFecha = ui::nuevaFecha(FrRegistrar);
    CmbNTurno = caja(FrRegistrar, true);
    CmbActividad = caja(FrRegistrar);
    ReportR = new ui::ReportGrid(FrRegistrar);
    cmdgrabar = new QPushButton(QStringLiteral("Grabar"), FrRegistrar);
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), FrRegistrar);
    auto* datos = new QHBoxLayout;
    for (const auto& [texto, w] : {std::pair<const char*, QWidget*>{"Fecha:", DTFecha}, {"Turno:", CmbNTurno},
                                   {"Actividad:", CmbActividad}}) {
        datos->addWidget(new QLabel(QString::fromUtf8(texto), FrRegistrar));
        datos->addWidget(w, 1);
    }
    auto* layout = new QVBoxLayout(FrRegistrar);
    layout->addLayout(datos);
    layout->addWidget(ReportR, 1);
    layout->addLayout(ui::filaBotones({}, {cmdgrabar, cmdcancelar}));
    FrRegistrar->hide();
}

// The three radio buttons share a parent, so Qt lets one at most be on. None is on at the start,
// which is why CmdAb_Click checks for a choice before it opens a file.
void FrmCabProd::construirImportacion()
{
    FrDesFin = new QGroupBox(QStringLiteral("Importar Archivo"), this);
    RadioButton1 = new QRadioButton(QStringLiteral("Dairycom"), FrDesFin);
    RadioButton2 = new QRadioButton(QStringLiteral("Delpro"), FrDesFin);
    RadioButton3 = new QRadioButton(QStringLiteral("Excel"), FrDesFin);
    CmdAb = new QPushButton(QStringLiteral("Abrir"), FrDesFin);
    CmdCan = new QPushButton(QStringLiteral("Cancelar"), FrDesFin);
    auto* layout = new QVBoxLayout(FrDesFin);
    layout->addWidget(
        new QLabel(QStringLiteral("Seleccione desde que equipo va a leer los archivos a importar"), FrDesFin));
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, RadioButton3})
        layout->addWidget(w);
    layout->addLayout(ui::filaBotones({}, {CmdAb, CmdCan}));
    FrDesFin->hide();
}

void FrmCabProd::conectar()
{
    // Each tick box drives the widgets paired with it. The list of widgets is captured by value
    // because the pairs are temporaries that end with the loop, long before the first toggle.
    // Ticking does not reload the list: that waits for a choice in a box or for CmdVer.
    for (const auto& [marca, cajas] :
         {std::pair<QCheckBox*, QList<QWidget*>>{ChAct, {CmbAct}}, {ChTurno, {CmbTurno}}, {ChUsuario, {CmbUsuario}},
          {ChFec, {DTdesde, DThasta}}})
        connect(marca, &QCheckBox::toggled, this, [cajas](bool on) {
            for (QWidget* w : cajas)
                w->setEnabled(on);
        });
    // Qt emits activated for a choice made by the user and not for a change made from code, so
    // filling these boxes in the Cargar_ methods does not set off a query for each one.
    for (QComboBox* c : {CmbAct, CmbTurno, CmbUsuario})
        connect(c, &QComboBox::activated, this, &FrmCabProd::Cargar_Ordene);
    connect(ChExp, &QCheckBox::toggled, this, [this](bool on) { expandirLista(*Report, on); });
    connect(CmdVer, &QPushButton::clicked, this, &FrmCabProd::Cargar_Ordene);
    connect(CmdSincro, &QPushButton::clicked, this,
            [this] { mnu->popup(CmdSincro->mapToGlobal(QPoint(0, CmdSincro->height()))); });
    connect(mnusincN, &QAction::triggered, this, &FrmCabProd::mnusincN_Click);
    connect(mnudelP, &QAction::triggered, this, &FrmCabProd::mnudelP_Click);
    connect(CmdImportar, &QPushButton::clicked, this, [this] {
        FrDesFin->show();
        FrDesFin->setFocus();
    });
    connect(CmdAb, &QPushButton::clicked, this, &FrmCabProd::CmdAb_Click);
    connect(CmdCan, &QPushButton::clicked, FrDesFin, &QWidget::hide);
    connect(Report, &ui::ReportGrid::selectionChanged, this, &FrmCabProd::Click);
    // The double click obeys the state of the button, so a row that cannot be modified with
    // CmdModificar cannot be opened this way either.
    connect(Report, &ui::ReportGrid::rowDoubleClicked, this, [this](ui::Fila*, ui::Columna*, ui::Item*) {
        if (CmdModificar->isEnabled())
            CmdModificar_Click();
    });
    connect(cmdagregar, &QPushButton::clicked, this, &FrmCabProd::cmdagregar_Click);
    connect(CmdModificar, &QPushButton::clicked, this, &FrmCabProd::CmdModificar_Click);
    connect(cmdborrar, &QPushButton::clicked, this, &FrmCabProd::cmdborrar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmCabProd::CmdImprimir_Click);
    // Leaving with the entry of a milking open asks first, whichever way the window closes.
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::close);
    // The panel's visibility is the test for unsaved work: saving and cancelling both hide it, and
    // the window then closes without the question.
    ui::preguntarAlCerrar(this, [this] { return FrRegistrar->isVisible(); });

    connect(cmdgrabar, &QPushButton::clicked, this, &FrmCabProd::cmdgrabar_Click);
    // Cancelling hides the panel and writes nothing to the database. Modo keeps its value until
    // abrirEntrada sets it for the next entry.
    connect(cmdcancelar, &QPushButton::clicked, FrRegistrar, &QWidget::hide);
    // The activity only narrows what the grid shows: the values typed in the other
    // herds, and a stored milking's other lines, stay for the save.
    connect(CmbActividad, &QComboBox::activated, this, [this](int i) {
        // The entries with id 0, "Todas" and the one shown when there are no activities, pass an
        // empty text instead of their own, so the filter never looks for an activity by those
        // names.
        filtrarEntrada(*ReportR, CmbActividad->itemData(i).toLongLong() == 0 ? QString() : CmbActividad->itemText(i));
    });
    connect(ReportR, &ui::ReportGrid::valueChanging, this,
            [this](ui::Fila* fila, ui::Columna* columna, ui::Item*, ui::CambioValor& cambio) {
                // The grid's own write is cancelled and the handler updates the record itself. A
                // refused entry therefore leaves the old value in place, and a rounded one is
                // stored rounded rather than as typed.
                if (fila->record()) {
                    cambio.cancel = true;
                    ReportR_ValueChanging(*fila->record(), columna->itemIndex(), cambio.newValue.toString());
                }
            });
    // The column is remembered when the edit starts, for the Enter key below to open the same
    // column in the next row. This is the column's index in the grid, whereas valueChanging works
    // with itemIndex, the position in the record; the two must not be swapped.
    connect(ReportR, &ui::ReportGrid::editStarted, this,
            [this](ui::Fila*, ui::Columna* columna, ui::Item*) { Columna_Actual = columna->index(); });
    connect(ReportR, &ui::ReportGrid::keyReleased, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            herds::editarFilaSiguiente(*ReportR, Columna_Actual, herds::AlFinal::SeQuita);
    });
    // Takes the herd out of the entry on screen; the database changes when the milking is saved.
    // The record goes first, then the rows are rebuilt from the remaining records, then the footer
    // is added up without it.
    connect(ReportR, &ui::ReportGrid::itemButtonClicked, this, [this](ui::Fila* fila, ui::Columna*, ui::Item*, int) {
        if (!fila->record())
            return;
        fila->record()->remove();
        ReportR->populate();
        Sumar_Datos();
    });
}

// The dates are set before Cargar_Ordene because filtro() reads them from the widgets. Each loader
// catches its own errors and shows them, so one that fails does not keep the next from running.
void FrmCabProd::Form_Load()
{
    // This value stands if reading the latest milking day fails: the window still opens with a
    // week in its dates.
    reports::SemanaInicio semana = reports::semanaHasta({});
    try {
        semana = reports::semanaHasta(ultimoDiaOrdenado(core::conexion()));
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Form_Load"), QStringLiteral("Error en Form_Load "));
    }
    DTdesde->setDate(semana.desde);
    DThasta->setDate(semana.hasta);
    DTFecha->setDate(QDate::currentDate());
    Cargar_Ordene();
    Cargar_Turnos();
    Cargar_Actividades();
    Cargar_Usuarios();
}

// The choices travel as the text shown in the boxes, not as ids. The date widgets hold a date even
// when unticked, so porFechas has to say whether the dates count.
FiltroOrdenes FrmCabProd::filtro() const
{
    return {.usuario = siMarcada(ChUsuario, CmbUsuario),
            .turno = siMarcada(ChTurno, CmbTurno),
            .actividad = siMarcada(ChAct, CmbAct),
            .porFechas = ChFec->isChecked(),
            .desde = DTdesde->date(),
            .hasta = DThasta->date()};
}

// The list is replaced after the query succeeds. When it fails, lista_, the grid and the chart all
// stay as they were and still agree with each other. The wait cursor ends with the try block,
// before an error box opens.
void FrmCabProd::Cargar_Ordene()
{
    try {
        const ui::WaitCursor espera;
        lista_ = listaOrdenes(core::conexion(), filtro());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Ordeñe"), QStringLiteral("Error en Cargar_Ordeñe "));
        return;
    }
    llenarLista(*Report, lista_, ChExp->isChecked());
    // Brings the list back to its top after a reload; an empty list has no row 0 to ask for.
    if (Report->rowCount() > 0)
        Report->ensureVisible(Report->row(0));
    Graficar_Produccion();
}

// The chart keeps its last drawing when the list has nothing to draw.
void FrmCabProd::Graficar_Produccion()
{
    if (!lista_.dias.isEmpty())
        Chart->draw(disenoProduccion(graficoProduccion(lista_.dias)));
}

// One query serves both the filter's box and the entry's. It runs before either box is cleared, so
// a failed read leaves their texts untouched. It also makes the first shift current in the entry,
// which abrirEntrada blanks afterwards.
void FrmCabProd::Cargar_Turnos()
{
    try {
        const QStringList turnos = turnosGuardados(core::conexion());
        llenarTextos(CmbTurno, turnos);
        llenarTextos(CmbNTurno, turnos);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Turnos"), QStringLiteral("Error en Cargar_Turnos"));
    }
}

// Both boxes are cleared before the query, so a failure leaves them empty. The id travels as item
// data, with 0 kept for the entries that stand for no single activity; the handler of CmbActividad
// relies on that 0.
void FrmCabProd::Cargar_Actividades()
{
    CmbActividad->clear();
    CmbAct->clear();
    try {
        const QVector<Actividad> lista = actividades(core::conexion());
        for (QComboBox* c : {CmbActividad, CmbAct}) {
            if (lista.isEmpty()) {
                c->addItem(QStringLiteral("No Existen Actividades"), 0);
                continue;
            }
            c->addItem(kTodas, 0);
            for (const Actividad& a : lista)
                c->addItem(a.descripcion, a.id);
        }
        // Filling leaves the first entry current in both boxes. The filter's box is then set to no
        // choice, while the entry's stays on its first entry; with no activities, the placeholder
        // is shown in both.
        CmbAct->setCurrentIndex(lista.isEmpty() ? 0 : -1);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Actividades"), QStringLiteral("Error en Cargar_Actividades"));
    }
}

void FrmCabProd::Cargar_Usuarios()
{
    try {
        llenarTextos(CmbUsuario, usuariosGuardados(core::conexion()));
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Usuarios"), QStringLiteral("Error en Cargar_Usuarios"));
    }
}

// Modifying is the one action that depends on the argument; the other three are switched on by
// each call.
void FrmCabProd::botones(bool modificar)
{
    for (QPushButton* b : {cmdagregar, CmdImprimir, cmdborrar})
        b->setEnabled(true);
    CmdModificar->setEnabled(modificar);
}

// Gives no value when nothing is selected, or as soon as one selected row has no record or an
// empty id, as a row standing for several milkings has. When each selected row has an id, the last
// one read is given: rows with ids 7 and 9, in that order, give 9.
std::optional<qint64> FrmCabProd::ordeneElegido() const
{
    const auto filas = Report->selectedRows();
    std::optional<qint64> elegido;
    for (const auto& f : filas) {
        const ui::Registro* r = f->record();
        const QString id = r ? r->item(col_lista::Id)->value().toString() : QString();
        if (id.isEmpty())
            return std::nullopt;
        elegido = id.toLongLong();
    }
    return elegido;
}

// A row of a single milking can be modified; a row standing for several only deleted.
void FrmCabProd::Click()
{
    // An empty selection leaves the buttons as they were.
    if (!Report->selectedRows().isEmpty())
        botones(ordeneElegido().has_value());
}

// Prepares what adding and modifying share, and leaves the grid to the caller. The shift is
// blanked after Cargar_Turnos, which would otherwise leave the first stored shift proposed.
// Today's date is a default that Seleccionar_Datos replaces with the milking's own, so it has to
// run after this.
void FrmCabProd::abrirEntrada(const QString& modo)
{
    Modo = modo;
    FrRegistrar->show();
    DTFecha->setDate(QDate::currentDate());
    Cargar_Turnos();
    Cargar_Actividades();
    CmbNTurno->setEditText(QString());
    DTFecha->setFocus();
}

// The 0 asks for herds without naming a stored milking, the same value cmdgrabar_Click gives to
// the id of a new one. The footer is added up even after an error, so that it matches whatever the
// grid holds.
void FrmCabProd::cmdagregar_Click()
{
    abrirEntrada(kModoAgregar);
    try {
        llenarEntrada(*ReportR, rodeosParaOrdene(core::conexion(), 0));
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_DATOS"), QStringLiteral("Error en Cargar_DATOS "));
    }
    Sumar_Datos();
}

// The milking is the one selected when the button is pressed; it stays the one saved,
// whatever the list's selection becomes meanwhile.
void FrmCabProd::CmdModificar_Click()
{
    const std::optional<qint64> elegido = ordeneElegido();
    if (!elegido)
        return;
    // Set before the panel opens, as Seleccionar_Datos reads the milking by this id and
    // cmdgrabar_Click saves under it.
    Id_Seleccionado = *elegido;
    abrirEntrada(kModoModificar);
    Seleccionar_Datos();
}

void FrmCabProd::Seleccionar_Datos()
{
    try {
        const std::optional<Ordene> o = leerOrdene(core::conexion(), Id_Seleccionado);
        if (!o)
            return;
        CmbNTurno->setEditText(o->turno);
        DTFecha->setDate(o->fecha);
        // No activity is chosen for a stored milking. Setting the index from code does not emit
        // activated, so the filter does not run here and the grid is filled next with the
        // milking's herds.
        CmbActividad->setCurrentIndex(-1);
        llenarEntrada(*ReportR, rodeosDeOrdene(core::conexion(), Id_Seleccionado));
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Seleccionar_Datos"), QStringLiteral("Error en Seleccionar_Datos "));
    }
    Sumar_Datos();
}

// Handles a value typed for heads or litres; since the caller has already cancelled the grid's
// write, an edit in another column is dropped. The text is read first: a refused one brings a
// notice and changes nothing, otherwise the record is updated and the footer added up again.
void FrmCabProd::ReportR_ValueChanging(ui::Registro& registro, int item, const QString& valor)
{
    if (item != col_entrada::Cabezas && item != col_entrada::Litros)
        return;
    const CeldaOrdene celda = item == col_entrada::Cabezas ? CeldaOrdene::Cabezas : CeldaOrdene::Litros;
    const CantidadOrdene cantidad = cantidadTecleada(celda, valor);
    if (cantidad.lectura == LecturaCantidad::Rechazada) {
        core::avisarSoloNumeros();
        return;
    }
    // The herd is read from the record, given the new quantity and shown back in the same record.
    // This and the new totals come before the rounding notice, so the grid already shows the
    // stored figure while the box is open.
    mostrarRodeo(registro, conValor(rodeoDeRegistro(registro), celda, cantidad.valor));
    Sumar_Datos();
    if (cantidad.lectura == LecturaCantidad::Redondeada)
        dialogs().info(avisoLitrosRedondeados(cantidad.valor), QStringLiteral("Litros"));
}

// Adds up the same herds that cmdgrabar_Click reads, through rodeosDeEntrada, so the footer and
// the saved lines come from one source.
void FrmCabProd::Sumar_Datos()
{
    pieEntrada(*ReportR, totalesOrdene(rodeosDeEntrada(*ReportR)));
}

// Checks, asks, saves, uploads if the company's settings say so, and then closes the entry. A
// refusal, a missing datum, a "No" or a failed save returns early with the panel still open and
// the typed values in it, so the user can try again.
void FrmCabProd::cmdgrabar_Click()
{
    if (Sincronizando(false))
        return;
    const QVector<RodeoOrdene> rodeos = rodeosDeEntrada(*ReportR);
    if (const auto falta = faltaParaGuardar(CmbNTurno->currentText(), rodeos)) {
        dialogs().info(*falta, QStringLiteral("Guardar Ordeñe"));
        CmbNTurno->setFocus();
        return;
    }
    const bool agregando = Modo == kModoAgregar;
    if (dialogs().message(agregando ? QStringLiteral("Desea Agregar el Ordeñe actual")
                                    : QStringLiteral("Desea modificar el Ordeñe actual"),
                          agregando ? QStringLiteral("Agregar") : QStringLiteral("Modificar"), MsgIcon::Question,
                          MsgButtons::YesNo) != MsgResult::Yes)
        return;
    const core::Globales& g = core::globales();
    Ordene o = nuevoOrdene(DTFecha->date(), g.login.Nombre_Usuario, CmbNTurno->currentText(), lineasDeRodeos(rodeos));
    // 0 marks a milking not yet stored. The id that guardarOrdene returns is then kept in
    // Id_Seleccionado.
    o.id = agregando ? 0 : Id_Seleccionado;
    try {
        Id_Seleccionado = guardarOrdene(core::conexion(), o);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("cmdgrabar_Click"), QStringLiteral("Error en cmdgrabar_Click "));
        return;
    }
    if (g.empresa.Mostrar_Confirmacion == QLatin1String("Si")) {
        if (agregando)
            dialogs().info(QStringLiteral("La Informacion del Ordeñe se agregó correctamente"), QStringLiteral("Nuevo Ordeñe"));
        else
            dialogs().info(QStringLiteral("Ordeñe Modificado correctamente"), QStringLiteral("Modificación de Ordeñe"));
    }
    // The milking is already stored here, so a failed upload is shown and the rest goes on: the
    // entry closes and the list is reloaded.
    if (g.empresa.Sinc_Produccion)
        if (const auto fallo = Enviar_Produccion(false))
            kErrores.show(*fallo, QStringLiteral("cmdgrabar_Click"));
    botones(true);
    Modo.clear();
    FrRegistrar->hide();
    // The rows of the day last selected are selected again in the new list.
    QString fecha;
    // Read before Cargar_Ordene, which fills the grid anew and loses the selection. With several
    // rows selected, the last one that has a record gives the day.
    for (const auto& f : Report->selectedRows())
        if (f->record())
            fecha = f->record()->item(col_lista::Fecha)->text();
    Cargar_Ordene();
    if (fecha.isEmpty())
        return;
    // Each row with a record is set one way or the other, so a day with three rows ends with all
    // three selected and the rows of other days not.
    for (int i = 0; i < Report->rowCount(); ++i)
        if (const ui::Registro* r = Report->row(i)->record())
            Report->row(i)->setSelected(r->item(col_lista::Fecha)->text() == fecha);
}

void FrmCabProd::cmdborrar_Click()
{
    if (Sincronizando(false))
        return;
    if (dialogs().message(QStringLiteral("¿Desea eliminar los registros Seleccionados?\r\nRECUERDE QUE ELIMINARA "
                                         "TODOS LOS REGISTROS DEL TURNO SELECCIONADO PARA ESTE DIA"),
                          QStringLiteral("Eliminar"), MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // A row may stand for several milkings, and all of its ids are gathered: a row of two and a
    // row of one give three ids to delete.
    QList<qint64> ids;
    for (const auto& f : Report->selectedRows())
        if (f->record())
            ids += ordenesDeRegistro(*f->record());
    // Read once, so that the deletion and the decision to upload afterwards follow the same
    // setting.
    const bool sincronizar = core::globales().empresa.Sinc_Produccion;
    try {
        eliminarOrdenes(core::conexion(), ids, sincronizar);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("cmdborrar_Click"), QStringLiteral(" Error FrmCabProd"));
        return;
    }
    if (sincronizar)
        if (const auto fallo = Enviar_Produccion(false))
            kErrores.show(*fallo, QStringLiteral("cmdborrar_Click"));
    Cargar_Ordene();
}

// The list is reloaded whether the upload went well or not.
void FrmCabProd::mnusincN_Click()
{
    if (const auto fallo = Enviar_Produccion(false))
        kErrores.show(*fallo, QStringLiteral("mnusincN_Click"));
    Cargar_Ordene();
}

// Reads the external files behind the wait window, then reports in a fixed order: pit feed,
// groups, unreadable files, head counts. An exception or a general notice in r.aviso ends it
// there, without a reload; failures of single files are listed together and do not stop the rest.
void FrmCabProd::mnudelP_Click()
{
    ResultadoCarpeta r;
    const AjustesExportacion ajustes = ajustesExportacion(core::globales().empresa);
    try {
        const ui::WaitCursor cursor;
        r = util::frmBack::enEspera([&ajustes](const FaseCarpeta& fase) {
            return Abrir_Sincro(core::conexion(), ajustes, QDateTime::currentDateTime(), fase);
        });
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Abrir_Sincro"), QStringLiteral("Error Nº: %1").arg(e.number()));
        return;
    }
    if (!r.aviso.isEmpty()) {
        dialogs().warning(r.aviso, QString());
        return;
    }
    for (const QString& aviso : std::as_const(r.avisosFosa))
        dialogs().warning(aviso, QStringLiteral("Racion de fosa"));
    for (const QString& aviso : std::as_const(r.avisosGrupos))
        dialogs().warning(aviso, QString());
    // A file that could not be read keeps its name, to be read once it is mended.
    if (!r.fallas.isEmpty())
        dialogs().warning(r.fallas.join(QLatin1Char('\n')), QString());
    // The warning that there was nothing to refresh is given when the settings ask for the head
    // counts; with that setting off, missing counts are no news and nothing is said.
    if (r.cabezas)
        dialogs().info(mensajeCabezasActualizadas(*r.cabezas), QString());
    else if (ajustes.actualizarCabezas)
        dialogs().warning(QString::fromUtf8(kSinDatosCabezas), QString());
    Cargar_Ordene();
}

void FrmCabProd::CmdAb_Click()
{
    if (!RadioButton1->isChecked() && !RadioButton2->isChecked() && !RadioButton3->isChecked()) {
        dialogs().warning(QStringLiteral("Seleccione un tipo de archivo"), QString());
        return;
    }
    // The panel is hidden after Abrir() however it ends, even when the user leaves the file dialog
    // without choosing.
    Abrir();
    FrDesFin->hide();
}

// The file chosen is read as the "Excel" choice says; a CSV export in the layout of the
// settings. A file that cannot be read is named with its line and stores nothing.
void FrmCabProd::Abrir()
{
    // The third choice alone changes the path. The first two are read alike, as an export whose
    // layout comes from the settings, so picking one or the other gives the same result.
    const bool excel = RadioButton3->isChecked();
    const QString ruta = dialogs().openFile(
        QStringLiteral("Seleccione el Archivo"), core::globales().carpeta,
        excel ? QStringLiteral("Archivos XLS (*.xls);;Archivos XLSX (*.xlsx)")
              : QStringLiteral("Archivos CSV (*.csv)"));
    if (ruta.isEmpty())
        return;
    const core::Globales& g = core::globales();
    ResultadoImportacion leido;
    try {
        // The cursor and the wait window are tied to the try block and end with it, before the
        // boxes below open.
        const ui::WaitCursor cursor;
        const util::frmBack::Espera espera(kLeyendo);
        leido = importarArchivoElegido(core::conexion(), ruta, excel ? ArchivoElegido::Excel : ArchivoElegido::Exportacion,
                                       ajustesExportacion(g.empresa), g.login.Nombre_Usuario, QDate::currentDate());
    } catch (const ArchivoInvalido& e) {
        // The file's content refused: the user mends the file.
        dialogs().warning(e.description(), QString());
        return;
    } catch (const AppError& e) {
        kErrores.show(e, excel ? QStringLiteral("LeerDatos_Exel") : QStringLiteral("LeerDatos_CSV"),
                      QStringLiteral(" Error %1").arg(e.number()));
        return;
    }
    // These two notices do not stop the import: the file has been read by now, and the list is
    // reloaded after them.
    if (!leido.aviso.isEmpty())
        dialogs().warning(leido.aviso, leido.tituloAviso);
    if (const QString aviso = avisoSinRodeo(ruta, leido.sinRodeo); !aviso.isEmpty())
        dialogs().warning(aviso, QString());
    Cargar_Ordene();
    CmdSincro->click();  // its menu offers the upload of what was just stored
}

namespace {

// Shared by the preview and the direct print so that both carry the same heading and footers. The
// date and time are those of the call, not of the last loading of the list.
void prepararImpresion(util::ImpresionGrilla& impresion)
{
    impresion.Encabezado = QStringLiteral("Listado de Ordeñes Realizados ") + core::formatoFecha(QDate::currentDate()) +
                           QLatin1Char(' ') + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    impresion.PieIzquierda = QString::fromLatin1(kProgramTitle);
    impresion.PieDerecha = core::lineaEmpresa(core::globales().empresa);
}

}  // namespace

void FrmCabProd::CmdImprimir_Click()
{
    util::ImpresionGrilla impresion;
    prepararImpresion(impresion);
    impresion.VistaPrevia(Report->vista(), this);
}

// Prints the list on the printer the caller gives, without the preview that CmdImprimir_Click
// opens.
void FrmCabProd::Imprimir(QPrinter& printer)
{
    util::ImpresionGrilla impresion;
    prepararImpresion(impresion);
    impresion.Imprimir(Report->vista(), printer);
}

}  // namespace forrax::production
