/*
 * Shows the feed catalogue in an editable grid, with purchase lots as child records of their feed,
 * and saves, deletes and prints from it. Cargar_Alimentos rebuilds columns and records from the
 * database. An accepted edit sets the hidden-state cell Graba to "1" and enables Grabar; the save
 * gathers the marked records, stores them and clears the marks. The rules for cells, saving and
 * deleting are in free functions of the namespace, and the window turns their results into
 * messages and button states.
 */
#include "feeds/FrmAlimentos.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "ProgramVersion.h"
#include "core/ColumnasOcultas.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "feeds/CatalogoAlimentos.h"
#include "feeds/GrillaAlimentos.h"
#include "feeds/PanelHistorial.h"
#include "feeds/ReglasAlimentos.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/SalidaConCambios.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"
#include "platform/ui/grid/SelectorColumnas.h"
#include "util/ImpresionGrilla.h"

namespace forrax::feeds {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmAlimentos"));
// The save and the delete have always named the services window in their error
// texts; the program's own wording, kept on purpose.
const ui::WindowErrors kErroresDeGrabado(QStringLiteral("FrmServicios"));

QVector<QVariant> comoValores(const QStringList& textos)
{
    return QVector<QVariant>(textos.cbegin(), textos.cend());
}

// The texts keep the column order, so the result can be indexed as the record is.
QStringList celdas(const ui::Registro* registro)
{
    QStringList c;
    for (int i = 0; i < registro->itemCount(); ++i)
        c.append(registro->item(i)->text());
    return c;
}

// The feed rows from the top, each with whether it or one of its purchase lots is selected.
QVector<SeleccionAlimento> seleccion(const ui::ReportGrid& grilla)
{
    QVector<SeleccionAlimento> filas;
    for (const std::shared_ptr<ui::Fila>& fila : grilla.rows()) {
        // Group rows have no record, and a record with a parent is a lot, which is counted below
        // through its feed's child rows.
        if (!fila->record() || fila->record()->parent())
            continue;
        SeleccionAlimento s{fila->isSelected(), false};
        for (const ui::Fila* lote : fila->childRows())
            s.loteElegido = s.loteElegido || lote->isSelected();
        filas.append(s);
    }
    return filas;
}

}  // namespace

FrmAlimentos::FrmAlimentos(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAlimentos"));
    setWindowTitle(QStringLiteral("Alimentos"));
    FrameLista = new QGroupBox(QStringLiteral("Listado de Alimentos"), this);
    Report = new ui::ReportGrid(FrameLista);
    cmdagregar = new QPushButton(QStringLiteral("Agregar"), this);
    CmdGrabar = new QPushButton(QStringLiteral("Grabar"), this);
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdBorrar = new QPushButton(QStringLiteral("Eliminar"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    CmdColumn = new QPushButton(QStringLiteral("Columnas Visibles"), this);
    CmdHistorial = new QPushButton(QStringLiteral("Historial de Precios y Ms"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    Columnas = new ui::SelectorColumnas(*Report, this);
    // The panel gets a function rather than an id, so each time it asks it learns the feed
    // selected at that moment.
    FRMatSec = new PanelHistorial(TipoHistorial::Alimento, [this] { return alimentoElegido(); }, this);

    auto* lista = new QVBoxLayout(FrameLista);
    lista->addWidget(Report);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FrameLista, 1);
    layout->addLayout(ui::filaBotones({cmdagregar, CmdGrabar, cmdcancelar, cmdBorrar, CmdHistorial},
                                      {CmdColumn, CmdImprimir, cmdsalir}));
    ui::sinBotonPorDefecto(this);
    // Whether Grabar is enabled doubles as the mark of unsaved changes. Code that changes the
    // state of that button also decides whether closing the window asks first.
    ui::preguntarAlCerrar(this, [this] { return CmdGrabar->isEnabled(); }, {.icono = MsgIcon::Information});

    Report->setAllowEdit(true);
    Report->setMultipleSelection(true);
    connect(Report, &ui::ReportGrid::valueChanging, this, &FrmAlimentos::Report_ValueChanging);
    connect(Report, &ui::ReportGrid::editButtonClicked, this,
            [this](ui::Fila* fila, ui::Columna* columna, ui::Item*) { Report_EditButton(fila, columna); });
    // A hidden history panel is not refreshed at each change of selection.
    connect(Report, &ui::ReportGrid::selectionChanged, this, [this] {
        if (FRMatSec->isVisible())
            FRMatSec->CmdHisMS();
    });
    connect(cmdagregar, &QPushButton::clicked, this, &FrmAlimentos::cmdagregar_Click);
    connect(CmdGrabar, &QPushButton::clicked, this, &FrmAlimentos::CmdGrabar_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, &FrmAlimentos::cmdcancelar_Click);
    connect(cmdBorrar, &QPushButton::clicked, this, &FrmAlimentos::cmdBorrar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmAlimentos::CmdImprimir_Click);
    connect(CmdColumn, &QPushButton::clicked, this, [this] { Columnas->abrirJunto(*CmdColumn); });
    connect(Columnas, &ui::SelectorColumnas::cambiado, this, &FrmAlimentos::Guardar_Seteos);
    connect(CmdHistorial, &QPushButton::clicked, FRMatSec, &PanelHistorial::mostrar);
    connect(cmdsalir, &QPushButton::clicked, this, &QWidget::close);
}

// The order matters: Cargar_Alimentos creates the columns and hides those the settings name, and
// the column selector is filled after that.
void FrmAlimentos::Form_Load()
{
    CmdGrabar->setEnabled(false);
    cmdcancelar->setEnabled(false);
    Cargar_Alimentos();
    FRMatSec->fijarPeriodo(1);
    Columnas->llenar();
}

void FrmAlimentos::estadoInicial()
{
    if (Report->records().count() == 0)
        return;
    cmdagregar->setEnabled(true);
    cmdBorrar->setEnabled(true);
    CmdGrabar->setEnabled(false);
    cmdcancelar->setEnabled(false);
}

void FrmAlimentos::Cargar_Alimentos()
{
    // The columns are made anew at each load, in the order of columnasGrilla. Their index is also
    // the index of the cell in a record, so that list must agree with the col_alimentos constants
    // used throughout the window.
    Report->clearColumns();
    Report->clearRecords();
    const QVector<ColumnaAlimentos>& columnas = columnasGrilla();
    for (int i = 0; i < columnas.size(); ++i) {
        ui::Columna* c = Report->addColumn(i, columnas[i].caption, columnas[i].ancho, columnas[i].redimensionable);
        c->setEditable(columnas[i].editable);
        c->setAlignment(columnas[i].derecha ? Qt::AlignRight : Qt::AlignLeft);
    }
    Report->column(col_alimentos::Precio)->setEditButton(true);
    Report->column(col_alimentos::CodMixer)->setDropDownButton(true);
    try {
        const ui::WaitCursor cursor;
        // The qualifier is needed: inside the class the plain name means this method, not the
        // catalogue function.
        const QVector<AlimentoCatalogo> alimentos =
            feeds::Cargar_Alimentos(core::conexion(), core::globales().empresa.Usar_FIFO);
        for (const AlimentoCatalogo& a : alimentos) {
            ui::Registro* registro = Report->records().add();
            registro->addItems(comoValores(celdasAlimento(a)));
            const QVector<QStringList> lotes = celdasLotes(a.lotes);
            for (int i = 0; i < lotes.size(); ++i) {
                // Having a parent record is what tells a lot from a feed in the rest of the
                // window.
                ui::Registro* hijo = registro->children().add();
                for (const QString& texto : lotes[i]) {
                    ui::Item* item = hijo->addItem(texto);
                    // The first child line holds the headings of the lots, so its cells get the
                    // heading colour, except the one in column 0.
                    if (i == 0 && item->index() > 0)
                        item->setBackColor(kFondoEncabezadoLotes);
                }
            }
        }
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Alimentos"));
    }
    // Runs after a failure as well: the records are added once the whole catalogue has been read,
    // so a failed read leaves the columns with no rows.
    Report->populate();
    // Comes last because the hidden state belongs to the columns, which have just been replaced.
    Abrir_Seteos();
}

void FrmAlimentos::cmdagregar_Click()
{
    ui::Registro* registro = Report->records().add();
    registro->addItems(comoValores(celdasNuevas()));
    // The record has no row to select or edit until the grid is populated. It was added last, so
    // its row is taken from the end.
    Report->populate();
    ui::Fila* fila = Report->row(Report->rowCount() - 1);
    Report->ensureVisible(fila);
    Report->clearSelection();
    fila->setSelected(true);
    Report->setFocusedRow(fila);
    Report->editCell(fila, Report->column(col_alimentos::Descripcion));
}

// Gathers what the rule needs to know about the row, lets feeds::Report_ValueChanging decide, and
// applies the answer: a message, a refusal or a replacement value, and the mark for saving. Each
// part of the answer is handled on its own, so a value can be accepted with a warning.
void FrmAlimentos::Report_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::Item*, ui::CambioValor& cambio)
{
    ui::Registro* registro = fila->record();
    const bool esLote = registro->parent() != nullptr;
    // The id is read only for a feed, since the cells of a lot hold the lot's data.
    const bool esAgua = !esLote && registro->item(col_alimentos::Id)->text().toLongLong() == kAgua;
    // An edit counts as made among lots if the row is a lot, or if loteElegidoAntes says so for
    // the current selection.
    const bool enLotes = esLote || loteElegidoAntes(seleccion(*Report));
    const ResultadoCelda r =
        feeds::Report_ValueChanging(columna->itemIndex(), enLotes, esAgua, cambio.newValue.toString());
    if (!r.mensaje.isEmpty())
        dialogs().warning(r.mensaje, r.titulo);
    // An accepted value is not always the typed one: the cell takes the text that the rule gives
    // back.
    if (r.rechazar)
        cambio.cancel = true;
    else
        cambio.newValue = r.valor;
    // The mark travels in the record itself, where CmdGrabar_Click finds it through
    // marcadaParaGrabar.
    if (r.marcar) {
        registro->item(col_alimentos::Graba)->setValue(QStringLiteral("1"));
        cmdcancelar->setEnabled(true);
        CmdGrabar->setEnabled(true);
    }
}

// The price cell's button: the day from which the row's new price applies.
void FrmAlimentos::Report_EditButton(ui::Fila* fila, ui::Columna* columna)
{
    // The group test comes before the record is used, because a group row has none. Lots are left
    // out too: their cells have no date of price change.
    if (columna->itemIndex() == col_alimentos::Precio && !fila->isGroupRow() && !fila->record()->parent()) {
        ui::Item* fecha = fila->record()->item(col_alimentos::FechaModificacion);
        // An empty or unreadable date makes the dialog open at today. If the user cancels it, the
        // cell keeps its text.
        const QDate inicial = core::leerFecha(fecha->text()).value_or(QDate::currentDate());
        if (const std::optional<QDate> elegida = dialogs().chooseDate(QString(), inicial))
            fecha->setValue(core::formatoFecha(*elegida));
    }
    Report->endEdit();
}

void FrmAlimentos::CmdGrabar_Click()
{
    if (dialogs().message(QStringLiteral("¿Confirma los cambios realizados?"), QStringLiteral("Agregar"),
                          MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // Both lists grow together, so `marcados[i]` is the record behind `filas[i]` and behind
    // `resultado.ids[i]` after the save.
    QVector<ui::Registro*> marcados;
    QVector<FilaAlimento> filas;
    for (int i = 0; i < Report->records().count(); ++i) {
        ui::Registro* registro = Report->records().at(i);
        const QStringList c = celdas(registro);
        if (marcadaParaGrabar(c)) {
            marcados.append(registro);
            filas.append(filaDesdeCeldas(c));
        }
    }
    ResultadoGuardar resultado;
    try {
        resultado = guardarAlimentos(core::conexion(), filas);
    } catch (const AppError& e) {
        kErroresDeGrabado.show(e, QStringLiteral("CmdGrabar_Click"));
        // The marks and the enabled buttons stay, so the user can correct the data and save again.
        return;
    }
    // A feed without dry matter comes back as a result, not as an exception. The edits stay marked
    // for another attempt.
    if (!resultado.sinMateriaSeca.isEmpty()) {
        dialogs().warning(QStringLiteral("El alimento ") + resultado.sinMateriaSeca +
                              QStringLiteral(" no tiene valor de Materia Seca, este dato es requerido para continuar"),
                          {});
        return;
    }
    // A row just added gets its stored id here without a reload, so later operations on it refer
    // to the saved feed. Clearing the mark keeps it out of the next save until it is edited again.
    for (int i = 0; i < marcados.size(); ++i) {
        marcados[i]->item(col_alimentos::Id)->setValue(QString::number(resultado.ids[i]));
        marcados[i]->item(col_alimentos::Graba)->setValue(QStringLiteral("0"));
    }
    Report->redraw();
    cmdagregar->setEnabled(true);
    cmdBorrar->setEnabled(true);
    CmdGrabar->setEnabled(false);
    cmdcancelar->setEnabled(false);
    dialogs().info(QStringLiteral("Datos guardados correctamente"), QStringLiteral("Grabar"));
}

// Edits are not undone one by one: the catalogue is read again and replaces what the grid held.
void FrmAlimentos::cmdcancelar_Click()
{
    Cargar_Alimentos();
    estadoInicial();
}

void FrmAlimentos::cmdBorrar_Click()
{
    if (dialogs().message(QStringLiteral("¿Desea eliminar los registros seleccionados?"), QStringLiteral("Eliminar"),
                          MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // Feeds and lots go into the same set by the address of their record, which lets the loop
    // below test either. The set must not outlive the reload, which clears the records.
    QSet<const ui::Registro*> elegidos;
    for (const std::shared_ptr<ui::Fila>& fila : Report->selectedRows())
        if (fila->record())
            elegidos.insert(fila->record());
    QVector<SeleccionBorrado> seleccion;
    // Going through the feeds rather than the selected rows enters each feed once, however many of
    // its lots are selected. With a feed and two of its lots selected there is one entry.
    for (int i = 0; i < Report->records().count(); ++i) {
        const ui::Registro* registro = Report->records().at(i);
        bool loteElegido = false;
        if (const ui::ListaRegistros* hijos = registro->childrenIfAny())
            for (const auto& hijo : hijos->todos())
                loteElegido = loteElegido || elegidos.contains(hijo.get());
        // The last value is true when only lots were selected and the feed itself was not, so that
        // eliminarAlimentos can tell the two cases apart.
        if (elegidos.contains(registro) || loteElegido)
            seleccion.append({registro->item(col_alimentos::Id)->text().toLongLong(),
                              registro->item(col_alimentos::Descripcion)->text(), !elegidos.contains(registro)});
    }
    ResultadoBorrado resultado;
    try {
        resultado = eliminarAlimentos(core::conexion(), seleccion);
    } catch (const AppError& e) {
        kErroresDeGrabado.show(e, QStringLiteral("cmdBorrar_Click"));
        return;
    }
    // A refused feed is reported and the handler goes on to the reload, while `detenido` ends it
    // before that.
    for (const Rechazo& r : resultado.rechazados)
        dialogs().warning(r.texto, r.titulo);
    if (resultado.detenido) {
        dialogs().warning(resultado.detenido->texto, resultado.detenido->titulo);
        return;
    }
    Cargar_Alimentos();
    estadoInicial();
}

void FrmAlimentos::CmdImprimir_Click()
{
    util::ImpresionGrilla impresion;
    impresion.Encabezado = QStringLiteral("Alimentos");
    impresion.PieIzquierda = core::lineaEmpresa(core::globales().empresa);
    impresion.PieDerecha = QString::fromLatin1(kProgramTitle) + QStringLiteral(" - ") + core::formatoFecha(QDate::currentDate());
    impresion.VistaPrevia(Report->vista(), this);
}

std::optional<qint64> FrmAlimentos::alimentoElegido() const
{
    // With several rows selected the topmost one is given. Group rows have no record and are
    // passed over.
    for (int i = 0; i < Report->rowCount(); ++i) {
        const ui::Fila* fila = Report->row(i);
        if (fila->isSelected() && fila->record())
            return fila->record()->item(col_alimentos::Id)->text().toLongLong();
    }
    return std::nullopt;
}

QString FrmAlimentos::archivoSeteos() const
{
    return QDir(core::globales().carpeta).filePath(QStringLiteral("Seteos_Alimentos.ini"));
}

void FrmAlimentos::Abrir_Seteos()
{
    try {
        // The file holds only the captions to hide, and one that matches no column is ignored.
        // Nothing is shown again here, so this relies on the columns being new.
        for (const QString& caption : core::leerColumnasOcultas(archivoSeteos()))
            if (ui::Columna* columna = Report->findColumn(caption))
                columna->setVisible(false);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Abrir_Seteos"));
    }
}

// Runs at each change in the column selector, so the settings are written at once and not when the
// window closes. Columns are stored by caption: renaming one in columnasGrilla makes its saved
// state stop applying.
void FrmAlimentos::Guardar_Seteos()
{
    try {
        core::guardarColumnasOcultas(archivoSeteos(), Columnas->sinMarcar());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Guardar_Seteos"));
    }
}

}  // namespace forrax::feeds
