/*
 * Projects feed consumption and stock to a chosen date and shows one editable grid row per feed.
 * Cargar_Alimentos loads the consumption basis for the chosen scenario, ticked recipes and options
 * into filas_; Cargar_a_Proy sets the number of days, and Proyectar combines both with the current
 * stock. mostrarFilas then redraws the grid from filas_, which is the real data: edits and row
 * buttons change filas_ and redraw, and the grid keeps nothing of its own. Changing the basis goes
 * through recargar, while a new date just projects the rows already there. Form_Load must run
 * after construction, as the constructor reads no data.
 */
#include "stock/FrmProyStk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "core/Abrir_Archivo.h"
#include "core/Empresa.h"
#include "core/Exportar_Excel.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "core/Redondeo.h"
#include "feeds/Comprobar_Stock.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/BotonItem.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "stock/CeldasGrilla.h"
#include "stock/GrillaProyeccion.h"
#include "stock/NumeroCelda.h"
#include "util/ImpresionGrilla.h"

namespace forrax::stock {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmProyStk"));
// Icon numbers follow the order of the list given to setIcons in construirGrillas, the trash icon
// first and the file icon second; changing that order means changing these too.
constexpr int kIconoQuitar = 1;
constexpr int kIconoInsertar = 2;
// Error numbers that accompany the two messages Report_ValueChanging shows for a consumption it
// cannot accept.
constexpr int kDesbordamiento = 6;
constexpr int kTiposNoCoinciden = 13;

// The page footer names the projection date, so a printed sheet shows which day its figures are
// for.
void configurar(util::ImpresionGrilla& impresion, const QDate& fecha)
{
    util::piesDelPrograma(impresion, QStringLiteral("Consumo Proyectado al dia ") + core::formatoFecha(fecha));
}

}  // namespace

FrmProyStk::FrmProyStk(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmProyStk"));
    setWindowTitle(QStringLiteral("Proyeccion de Stock"));
    setModal(true);

    FrRec = new QGroupBox(QStringLiteral("Seleccione para proyectar por receta"), this);
    CmbEscenario = new QComboBox(FrRec);
    ReportRe = new ui::ReportGrid(FrRec);
    auto* recetas = new QVBoxLayout(FrRec);
    recetas->addWidget(new QLabel(QStringLiteral("Escenario:"), FrRec));
    recetas->addWidget(CmbEscenario);
    recetas->addWidget(ReportRe, 1);

    FrPre = new QGroupBox(QStringLiteral("Listado de Consumos"), this);
    ChInc = new QCheckBox(QStringLiteral("Incluir Con. x Concentrado"), FrPre);
    // Ticked before the signals are connected, like OptTeo below, so setting the initial state
    // loads nothing.
    ChInc->setChecked(true);
    PushButton1 = new QPushButton(QStringLiteral("Consumo X Concentrado"), FrPre);
    DT = new QDateEdit(FrPre);
    DT->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DT->setCalendarPopup(true);
    OptTeo = new QRadioButton(QStringLiteral("Teorico"), FrPre);
    OptTeo->setChecked(true);
    OptReal = new QRadioButton(QStringLiteral("Real"), FrPre);
    // Where the consumption comes from, or why there is none: a line of its own that
    // wraps, never widening the window past the screen.
    Lbl = new QLabel(FrPre);
    Lbl->setWordWrap(true);
    Report = new ui::ReportGrid(FrPre);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Proyectado a:"), FrPre));
    for (QWidget* w : std::initializer_list<QWidget*>{DT, OptTeo, OptReal})
        arriba->addWidget(w);
    arriba->addStretch(1);
    arriba->addWidget(ChInc);
    arriba->addWidget(PushButton1);
    auto* consumos = new QVBoxLayout(FrPre);
    consumos->addLayout(arriba);
    consumos->addWidget(Lbl);
    consumos->addWidget(Report, 1);

    FrDesglose = new QGroupBox(QStringLiteral("Consumo de Alimentos por concentrado"), this);
    ReportCon = new ui::ReportGrid(FrDesglose);
    PushButton2 = new QPushButton(QStringLiteral("X"), FrDesglose);
    auto* desglose = new QVBoxLayout(FrDesglose);
    desglose->addWidget(PushButton2, 0, Qt::AlignRight);
    desglose->addWidget(ReportCon, 1);
    // Hidden until PushButton1 shows it; it shares a grid cell with FrPre, so it covers part of
    // the projection while open.
    FrDesglose->hide();

    CmdExportar = new QPushButton(QStringLiteral("EXPORTAR"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);

    auto* cuerpo = new QGridLayout;
    cuerpo->addWidget(FrRec, 0, 0);
    cuerpo->addWidget(FrPre, 0, 1);
    // The breakdown opens over the projection grid.
    cuerpo->addWidget(FrDesglose, 0, 1, Qt::AlignRight | Qt::AlignBottom);
    cuerpo->setColumnStretch(1, 1);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(cuerpo, 1);
    capa->addLayout(ui::filaBotones({}, {CmdExportar, CmdImprimir, cmdsalir}));

    // Has to come before any load, because Cargar_Alimentos and mostrarFilas look up columns that
    // are created there.
    construirGrillas();

    // Cargar_Recetas rebuilds the recipe list, so the ticks made before are dropped and the reload
    // starts without a recipe restriction.
    connect(ChInc, &QCheckBox::clicked, this, [this] {
        Cargar_Recetas();
        recargar();
    });
    // clicked is used rather than toggled: a switch toggles both buttons and would load twice, and
    // the setChecked in elegirBase would come back here.
    for (QRadioButton* opcion : {OptTeo, OptReal})
        connect(opcion, &QRadioButton::clicked, this, &FrmProyStk::elegirBase);
    // The choice is stored before the reload, since Cargar_Alimentos reads Escenario_Elegido and
    // not the combo.
    connect(CmbEscenario, &QComboBox::activated, this, [this] {
        Escenario_Elegido = CmbEscenario->currentData().toLongLong();
        recargar();
    });
    // A tick changes which recipes make up the basis, so the whole basis is loaded again.
    connect(ReportRe, &ui::ReportGrid::itemChecked, this, &FrmProyStk::recargar);
    connect(PushButton1, &QPushButton::clicked, FrDesglose, [this] {
        FrDesglose->show();
        FrDesglose->raise();
    });
    connect(PushButton2, &QPushButton::clicked, FrDesglose, &QWidget::hide);
    // The basis does not depend on the date, so it is not reloaded: typed consumptions and
    // inserted or removed rows survive a change of date. The days must be set before Proyectar
    // uses them.
    connect(DT, &QDateEdit::dateChanged, this, [this] {
        if (!fechaAceptada())
            return;
        Cargar_a_Proy();
        Proyectar();
    });
    connect(Report, &ui::ReportGrid::valueChanging, this,
            [this](ui::Fila* fila, ui::Columna* columna, ui::Item*, ui::CambioValor& cambio) {
                Report_ValueChanging(fila, columna, cambio);
            });
    connect(Report, &ui::ReportGrid::itemButtonClicked, this,
            [this](ui::Fila* fila, ui::Columna* columna) { Report_ItemButtonClick(fila, columna); });
    connect(CmdExportar, &QPushButton::clicked, this, &FrmProyStk::CmdExportar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmProyStk::CmdImprimir_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::close);
    // Enter belongs to the grid's editing, never to a button.
    ui::sinBotonPorDefecto(this);
}

// Defines the columns of the three grids once; later loads replace records, captions, footers and
// the feed choices, but not the columns.
void FrmProyStk::construirGrillas()
{
    Report->applyStandardLook();
    Report->setAllowEdit(true);
    Report->setIcons({style()->standardIcon(QStyle::SP_TrashIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    for (const ColumnaProyeccion& c : columnasProyeccion()) {
        ui::Columna* columna = Report->addColumn(c.item, c.caption, c.ancho, c.redimensionable);
        columna->setEditable(c.editable);
        columna->setVisible(c.visible);
        if (c.derecha)
            columna->setAlignment(Qt::AlignRight);
    }
    // The choices of this list are filled by Cargar_Alimentos on each load.
    Report->column(col_proyeccion::Alimento)->setDropDownButton(true);
    Report->column(col_proyeccion::Alimento)->setFooterText(QStringLiteral("Total:"));
    for (const int c : {col_proyeccion::Consumo, col_proyeccion::ConsumoProyectado})
        Report->column(c)->setFooterAlignment(Qt::AlignRight);
    Report->setFooterVisible(true);

    ReportRe->applyStandardLook();
    ReportRe->setAllowEdit(true);
    // Column 0 holds the tick box and column 1 the name that Cargar_Alimentos reads back as the
    // filter.
    ui::Columna* marca = ReportRe->addColumn(0, QString(), 18, false);
    marca->setEditable(true);
    ReportRe->addColumn(1, QStringLiteral("Receta"), 100);

    ReportCon->applyStandardLook();
    ReportCon->addColumn(0, QStringLiteral("Concentrado"), 100)->setVisible(false);
    ReportCon->addColumn(1, QStringLiteral("Alimento"), 100);
    ReportCon->addColumn(2, QStringLiteral("Cantidad"), 50)->setAlignment(Qt::AlignRight);
    // The concentrate's name is hidden as a column because the rows are grouped under it.
    ReportCon->addGroupColumn(ReportCon->column(0));
}

// The order matters: Cargar_Escenarios settles Escenario_Elegido, which Cargar_Alimentos reads,
// and that one also sets the number of days Proyectar needs.
void FrmProyStk::Form_Load()
{
    {
        // Keeps dateChanged from projecting before the basis has been loaded.
        const QSignalBlocker bloqueo(DT);
        DT->setDate(QDate::currentDate());
    }
    fechaAnterior_ = DT->date();
    // Zero means none chosen yet and lets Cargar_Escenarios pick the initial one.
    Escenario_Elegido = 0;
    Cargar_Escenarios();
    Cargar_Alimentos();
    Cargar_Recetas();
    Proyectar();
}

// Tells whether the date in DT may be used. An accepted date is remembered in fechaAnterior_; a
// refused one is replaced by the last accepted, after a warning.
bool FrmProyStk::fechaAceptada()
{
    if (fechaProyeccionAceptada(DT->date(), QDate::currentDate())) {
        fechaAnterior_ = DT->date();
        return true;
    }
    dialogs().message(QStringLiteral("No puede elegir una fecha de proyección menor a la actual "),
                      QStringLiteral("Seleccion de proyección"), MsgIcon::Warning);
    // Putting the old date back would otherwise fire dateChanged and project again for a date that
    // is already in force.
    const QSignalBlocker bloqueo(DT);
    DT->setDate(fechaAnterior_);
    return false;
}

void FrmProyStk::elegirBase()
{
    // baseReal_ still holds the basis last loaded, although the clicked button is already checked
    // by now, so it tells which button to restore. setChecked does not emit clicked, so this does
    // not run again.
    if (!fechaAceptada()) {
        // The basis in force stays chosen.
        (baseReal_ ? OptReal : OptTeo)->setChecked(true);
        return;
    }
    // The recipes differ between the two bases, so the list is rebuilt first; recargar would
    // otherwise filter by ticks that belong to the other basis.
    Cargar_Recetas();
    recargar();
}

// Replaces filas_ with a newly loaded basis, so typed consumptions and rows inserted or removed by
// hand are lost.
void FrmProyStk::recargar()
{
    Cargar_Alimentos();
    Cargar_a_Proy();
    Proyectar();
}

void FrmProyStk::Cargar_Escenarios()
{
    CmbEscenario->clear();
    try {
        const QVector<Opcion> escenarios = escenariosProyeccion(core::conexion());
        // This entry has no data, which reads as scenario 0.
        if (escenarios.isEmpty())
            CmbEscenario->addItem(QStringLiteral("No Existen Escenarios"));
        for (const Opcion& e : escenarios)
            CmbEscenario->addItem(e.nombre, e.id);
        // A scenario chosen earlier is kept; the initial one is looked up just when there is none.
        if (Escenario_Elegido == 0)
            Escenario_Elegido = escenarioInicial(core::conexion());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Escenarios"), QStringLiteral("Error en Cargar_Escenarios "));
    }
    // findData gives -1 when the scenario is not in the list; qMax turns that into 0, so the first
    // entry is shown instead of a blank combo.
    CmbEscenario->setCurrentIndex(qMax(0, CmbEscenario->findData(Escenario_Elegido)));
}

// Lists the recipes of the basis the radio buttons show now. On failure the error is shown and the
// list stays empty, which means no restriction.
void FrmProyStk::Cargar_Recetas()
{
    ReportRe->clearRecords();
    try {
        for (const Opcion& r : recetasProyeccion(core::conexion(), OptReal->isChecked())) {
            ui::Registro* registro = ReportRe->records().add();
            registro->addItem(r.id)->setHasCheckBox(true);
            registro->addItem(r.nombre);
        }
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Recetas"), QStringLiteral("Error en Cargar_Recetas "));
    }
    ReportRe->populate();
}

// Loads the basis from the state of the widgets and shows it without a projection; callers follow
// it with Proyectar. It also refills the feed choices and the breakdown by concentrate.
void FrmProyStk::Cargar_Alimentos()
{
    // Remembered for elegirBase, which goes back to this basis when a switch is refused.
    baseReal_ = OptReal->isChecked();
    OpcionesConsumo opciones;
    opciones.real = baseReal_;
    opciones.escenario = Escenario_Elegido;
    opciones.incluirConcentrados = ChInc->isChecked();
    // Recipes are passed by name, not by id. With none ticked the list stays empty and all recipes
    // count.
    for (int i = 0; i < ReportRe->records().count(); ++i)
        if (ReportRe->records().at(i)->item(0)->isChecked())
            opciones.recetas << ReportRe->records().at(i)->item(1)->text();
    // Emptied before the queries, so that a failure leaves an empty grid and not the rows of the
    // former basis under the new options.
    filas_.clear();
    componentes_.clear();
    totalConsumo_ = 0;
    titulo_ = QStringLiteral("Consumo");
    ui::Columna* alimento = Report->column(col_proyeccion::Alimento);
    alimento->clearChoices();
    try {
        const ui::WaitCursor espera;
        for (const Opcion& a : listaAlimentos(core::conexion(), true))
            alimento->addChoice(a.nombre, a.id);
        const BaseConsumo base = cargarConsumo(core::conexion(), opciones);
        if (base.hayDatos) {
            Lbl->setText(base.origen);
            titulo_ = base.tituloConsumo;
        }
        filas_ = filasProyeccion(base);
        componentes_ = base.componentes;
        totalConsumo_ = base.total;
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Alimentos"));
    }
    // Keeps the drop-down from being empty; Report_ValueChanging ignores a choice whose id is 0.
    if (alimento->choices().isEmpty())
        alimento->addChoice(QStringLiteral("No Existen Alimentos"), 0);
    // The projected total of the former basis no longer applies; it shows zero until Proyectar
    // works out the new one.
    totalProyectado_ = 0;
    mostrarFilas();
    Cargar_a_Proy();
    Cargar_ConsumosxCon();
}

void FrmProyStk::Cargar_a_Proy()
{
    // The namespace is needed because the member of the same name hides the free function.
    Dias_Proyeccion = stock::Dias_Proyeccion(DT->date(), QDate::currentDate());
}

// Reads the stock again on each call, so the projection uses the figures of the moment. If that
// fails, filas_ and the grid are left as they were.
void FrmProyStk::Proyectar()
{
    QHash<qint64, double> stock;
    try {
        const ui::WaitCursor espera;
        stock = feeds::sumarStockDeAlimentos(core::conexion(), core::globales().empresa.Usar_FIFO);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Proyectar"));
        return;
    }
    // Works on filas_ in place; the total is taken afterwards because it adds up the projected
    // values. Case alone tells this free function from the method.
    proyectar(filas_, stock, Dias_Proyeccion, limitesAlarma(core::globales().empresa));
    totalProyectado_ = totalProyectado(filas_);
    mostrarFilas();
}

// Rebuilds the grid so that record i stands for filas_[i]. The edit and button handlers find their
// row by that index, so records must not be added, left out or reordered here.
void FrmProyStk::mostrarFilas()
{
    Report->clearRecords();
    for (const FilaProyeccion& f : filas_) {
        ui::Registro* registro = Report->records().add();
        escribirCeldas(*registro, celdasProyeccion(f));
        registro->item(col_proyeccion::Quitar)->addButton(ui::BotonItem{kIconoQuitar, kIconoQuitar});
        registro->item(col_proyeccion::Insertar)->addButton(ui::BotonItem{kIconoInsertar, kIconoInsertar});
    }
    Report->column(col_proyeccion::Consumo)->setCaption(titulo_);
    Report->column(col_proyeccion::Consumo)->setFooterText(pieTotal(totalConsumo_));
    Report->column(col_proyeccion::ConsumoProyectado)->setFooterText(pieTotal(totalProyectado_));
    Report->populate();
}

void FrmProyStk::Cargar_ConsumosxCon()
{
    ReportCon->clearRecords();
    for (const ComponenteConsumo& c : componentes_)
        ReportCon->records().add()->addItems({c.concentrado, c.nombre, core::formatoNumero(c.kilos, 0)});
    ReportCon->populate();
}

// Applies an edit to filas_ and redraws. A new feed is checked against the choices and the other
// rows; a new consumption must be a number within range.
void FrmProyStk::Report_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio)
{
    // The window writes the whole row itself; the grid stores nothing of its own.
    cambio.cancel = true;
    const int i = fila->record()->index();
    if (i < 0 || i >= filas_.size())
        return;
    const QString texto = cambio.newValue.toString();
    if (columna->itemIndex() == col_proyeccion::Alimento) {
        // The cell delivers the text, so the id is found by an exact match of the caption. Text
        // that matches no choice is dropped without a message and the cell keeps its value.
        const auto& opciones = columna->choices();
        const auto opcion = std::find_if(opciones.begin(), opciones.end(),
                                         [&texto](const ui::OpcionLista& o) { return o.caption == texto; });
        if (opcion == opciones.end() || opcion->data.toLongLong() == 0)
            return;
        const qint64 id = opcion->data.toLongLong();
        // Stock and dry matter are read before the row is touched, so a failed query leaves it
        // unchanged.
        QHash<qint64, double> stock;
        QVariant ms;
        try {
            const ui::WaitCursor espera;
            stock = feeds::sumarStockDeAlimentos(core::conexion(), core::globales().empresa.Usar_FIFO);
            ms = clasesAlimentos(core::conexion()).value(id).ms;
        } catch (const AppError& e) {
            kErrores.show(e, QStringLiteral("Report_ValueChanging"));
            return;
        }
        // A feed may appear on one row only; when it is already in the grid the choice is refused
        // and the grid redrawn from filas_.
        if (!elegirAlimento(filas_, i, {id, texto}, ms, stock.value(id))) {
            dialogs().message(QStringLiteral("Ya existe este alimento en la grilla"), QStringLiteral("Alimento ya esta agregado"),
                              MsgIcon::Warning);
            mostrarFilas();
            return;
        }
        // With a consumption of zero a redraw is enough; otherwise the projection has to be worked
        // out for the new feed, and Proyectar redraws by itself.
        if (filas_[i].consumo)
            Proyectar();
        else
            mostrarFilas();
    } else if (columna->itemIndex() == col_proyeccion::Consumo) {
        // Two failures are told apart: an empty optional means the text is not a number, a value
        // out of range means overflow. Either leaves the row as it was.
        const std::optional<double> consumo = leerNumeroCelda(texto);
        if (!consumo || !numeroCeldaEnRango(*consumo)) {
            const AppError error = consumo ? AppError(kDesbordamiento, QStringLiteral("Desbordamiento"))
                                           : AppError(kTiposNoCoinciden, QStringLiteral("Tipos no coinciden"));
            kErrores.show(error, QStringLiteral("Report_ValueChanging"));
            return;
        }
        // Kept to two decimals: 12.346 becomes 12.35.
        filas_[i].consumo = core::redondear(*consumo, 2);
        filas_[i].consumoTecleado = true;
        Proyectar();
    }
}

void FrmProyStk::Report_ItemButtonClick(ui::Fila* fila, ui::Columna* columna)
{
    const int i = fila->record()->index();
    if (i < 0 || i >= filas_.size())
        return;
    // Insertar puts an empty row right below the clicked one: a click on index 2 places it at
    // index 3, and on the last row it appends.
    if (columna->itemIndex() == col_proyeccion::Quitar)
        filas_.remove(i);
    else if (columna->itemIndex() == col_proyeccion::Insertar)
        filas_.insert(i + 1, FilaProyeccion{});
    else
        return;
    // Redrawn at once, since the rows below have moved and their record indexes must match filas_
    // again before the next click.
    mostrarFilas();
}

// Writes the rows of filas_ rather than the grid's view, to a fixed file name in the configured
// folder.
void FrmProyStk::CmdExportar_Click()
{
    const QString ruta = QDir(core::globales().carpeta).filePath(QStringLiteral("Proyeccion de Stock.xlsx"));
    try {
        core::Exportar_Excel(ruta, tablaExportacion(filas_), QStringLiteral("Hoja1"), QStringLiteral("Proyeccion de Stock"),
                             QString(), QString());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdExportar_Click"));
        return;
    }
    // Reached only when the export raised no error, so a file that failed to be written is not
    // opened.
    core::Abrir_Archivo(ruta);
}

void FrmProyStk::CmdImprimir_Click()
{
    util::ImpresionGrilla impresion;
    // The date shown in DT is the one projected, because fechaAceptada puts back a refused date.
    configurar(impresion, DT->date());
    impresion.VistaPrevia(Report->vista(), this);
}

void FrmProyStk::Imprimir(QPrinter& printer)
{
    util::ImpresionGrilla impresion;
    configurar(impresion, DT->date());
    impresion.Imprimir(Report->vista(), printer);
}

}  // namespace forrax::stock
