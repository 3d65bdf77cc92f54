// The stored concentrates in FrmConcentrados: the list, the one shown, saving and deleting.

#include <QCheckBox>
#include <QPair>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/Formato.h"
#include "core/Globales.h"
#include "feeds/Concentrados.h"
#include "feeds/FrmConcentrados.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::feeds {

namespace {

// Positions of the first three columns. They serve both as column indexes and as item indexes in a
// record, so they must follow the order of kColumnasLista and of the items agregarConcentrado
// adds.
enum ColumnaLista { kId, kDescripcion, kStock };

// Each box of the list carries a title of its own.
const ui::WindowErrors kErrores(QStringLiteral("FrmConcentrados"));

// Caption and width of the list's columns, in order; those from "Stock" on are numbers to the right.
const QVector<QPair<QString, int>> kColumnasLista = {
    {QStringLiteral("ID"), 30},
    {QStringLiteral("Descripcion"), 100},
    {QStringLiteral("Stock"), 40},
    {QStringLiteral("Precio"), 40},
    {QStringLiteral("MS"), 40},
    {QStringLiteral("% Adicionado"), 40},
    {QStringLiteral("Ultima Modificacion"), 40},
    {QStringLiteral("Cod Exporta"), 40},
    {QStringLiteral("Observacion"), 100},
};

// The item's value stays the unrounded number; the formatted text goes in as its caption.
void numero(ui::Registro* registro, double valor, const QString& texto)
{
    registro->addItem(valor)->setCaption(texto);
}

// Adds one concentrate as a top-level record with its components as child records. addItem takes
// no index, so the order of the calls decides the column: nine items for a concentrate, in the
// order of kColumnasLista, and five for a component.
void agregarConcentrado(ui::ListaRegistros& lista, const Concentrado& c)
{
    ui::Registro* r = lista.add();
    r->addItem(c.id);
    r->addItem(c.descripcion);
    numero(r, c.stock, core::formatoNumero(c.stock, 0));
    numero(r, c.precio, core::formatoNumero(c.precio, 2));
    numero(r, c.ms, core::formatoNumero(c.ms, 3));
    numero(r, c.adicionado, core::formatoNumero(c.adicionado, 2));
    // A missing date goes in as an empty value, not as a QVariant that wraps an invalid QDate.
    r->addItem(c.fechaModificacion.isValid() ? QVariant(c.fechaModificacion) : QVariant());
    r->addItem(c.consumo);
    r->addItem(c.observacion);
    // The first item of a child record is the id of a feed, not of a concentrate. Code that reads
    // kId from a row must therefore first know which of the two levels it is on.
    for (const FilaDetalle& f : c.componentes) {
        ui::Registro* h = r->children().add();
        h->addItem(f.idAlimento);
        h->addItem(f.nombre);
        // A component without a proportion counts as 0, in the value as well as in the caption.
        numero(h, f.proporcion.value_or(0), core::formatoNumero(f.proporcion.value_or(0), 2));
        numero(h, f.precio, core::formatoNumero(f.precio, 2));
        numero(h, f.materiaSeca, core::Format(f.materiaSeca, QStringLiteral("0.000")));
    }
}

}  // namespace

// Rebuilds the list from nothing: old records and columns go, the columns are added, and the
// concentrates are read with the progress bar showing. A failed read is reported and leaves the
// list empty, because the result is assigned only when the load returns.
void FrmConcentrados::Cargar_Conc()
{
    ui::ReportGrid& g = *ReportConcentrados;
    g.clearRecords();
    g.clearColumns();
    for (int i = 0; i < kColumnasLista.size(); ++i) {
        ui::Columna* c = g.addColumn(i, kColumnasLista[i].first, kColumnasLista[i].second);
        // kStock is 2, so ID and Descripcion keep the grid's own alignment and the columns from
        // index 2 on go to the right.
        if (i >= kStock)
            c->setAlignment(Qt::AlignRight);
    }
    // Hidden rather than left out, so that column indexes and item indexes stay the same numbers.
    g.column(kId)->setVisible(false);
    // The component rows show a feed under "Descripcion" and its proportion under "Stock".
    g.column(kDescripcion)->setFooterText(QStringLiteral("Alimento"));
    g.column(kStock)->setFooterText(QStringLiteral("Proporcion"));

    Progreso->setValue(0);
    Progreso->show();
    QVector<Concentrado> lista;
    try {
        // The lambda is handed to the load to report how many concentrates are done out of the
        // total; it sets the maximum with each report, since the total is not known beforehand.
        lista = feeds::Cargar_Conc(core::conexion(), core::globales().empresa.Usar_FIFO, [this](int hechos, int total) {
            Progreso->setMaximum(total);
            Progreso->setValue(hechos);
        });
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Conc"), QStringLiteral("Error en  Cargar_Conc"));
    }
    // The catch above does not return, so the bar is hidden after a reported failure too.
    Progreso->hide();
    for (const Concentrado& c : lista) {
        agregarConcentrado(g.records(), c);
        mostrarFallasPrecio(c.fallasPrecio);
    }
    // The records are all added first and the grid is populated once at the end.
    g.populate();
}

// Gives the id of the concentrate the selection belongs to, looking at the first selected row. The
// result is empty when nothing is selected or that row carries no record.
std::optional<qint64> FrmConcentrados::idSeleccionado() const
{
    const auto filas = ReportConcentrados->selectedRows();
    if (filas.isEmpty() || !filas.first()->record())
        return std::nullopt;
    ui::Registro* r = filas.first()->record();
    // Climbs from a component to the concentrate that holds it: with the row of feed 7 selected
    // under concentrate 3, the loop ends on the parent and the result is 3.
    while (r->parent())
        r = r->parent();
    return r->item(kId)->value().toLongLong();
}

// Shows the selected concentrate in the boxes and the detail grid. Without a selection it returns
// early and what was shown before stays.
void FrmConcentrados::Mostrar_Detalles()
{
    const std::optional<qint64> id = idSeleccionado();
    if (!id)
        return;
    // CmdGrabar_Click, when modifying, and CmdEliminar_Click act on this id, not on the row
    // selected at that moment.
    Id_Actual = *id;
    try {
        cargarAlimentosDetalle();
        // Read again from the database instead of from the list. If it is no longer there, the
        // detail is rebuilt empty and the modify and delete buttons are turned off below.
        const std::optional<Concentrado> c = leerConcentrado(core::conexion(), Id_Actual);
        reconstruirDetalle(c ? c->componentes : QVector<FilaDetalle>());
        if (c) {
            mostrarFallasPrecio(c->fallasPrecio);
            ChkMezcla->setChecked(c->mezcla);
            TxtDescripcion->setText(c->descripcion);
            TxtCodigo->setText(c->consumo);
            TxtAdicionado->setText(core::formatoNumero(c->adicionado, 2));
            TxtObservacion->setText(c->observacion);
            TxtTotal->setText(core::formatoNumero(c->total, 0));
        }
        CmdModificar->setEnabled(c.has_value());
        CmdEliminar->setEnabled(c.has_value());
        actualizarPrecio();
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Mostrar_Detalles"), QStringLiteral("Error en  Mostrar_Detalles"));
    }
}

// Reads a number box; a text that is not a number is refused and the box gets the focus.
std::optional<double> FrmConcentrados::numeroDeCaja(QLineEdit* caja, core::MarcaTecleada marca)
{
    const std::optional<double> valor = core::leerNumeroTecleado(caja->text(), marca);
    if (!valor) {
        numeroRechazado();
        caja->setFocus();
    }
    return valor;
}

// Checks the boxes, gathers them into a Concentrado, looks for a circular component, asks, and
// stores. Each early return comes before the mode is cleared, so the user is still editing with
// the texts as typed.
void FrmConcentrados::CmdGrabar_Click()
{
    if (TxtDescripcion->text().isEmpty()) {
        dialogs().info(QStringLiteral("El campo Descripcion no puede ser nulo"), QStringLiteral("Guardar Dieta"));
        TxtDescripcion->setFocus();
        return;
    }
    // Both boxes turn a typed "." into the decimal separator. The total shows whole, its
    // thousands grouped ("1.500" in Spanish): a "." there is that grouping, never typed.
    const std::optional<double> adicionado = numeroDeCaja(TxtAdicionado, core::MarcaTecleada::PuntoDecimal);
    // Read only when the first box held a number, so one refusal is shown at a time and the focus
    // stays on the box at fault. An empty total thus stands for a refusal of either box.
    const std::optional<double> total =
        adicionado ? numeroDeCaja(TxtTotal, core::MarcaTecleada::SegunFormato) : std::nullopt;
    if (!total)
        return;
    const bool agregar = Modo == kAgregar;
    Concentrado c;
    // Id 0 stands for a concentrate that is not stored yet, both in the circular check and in the
    // save.
    c.id = agregar ? 0 : Id_Actual;
    c.descripcion = TxtDescripcion->text();
    c.adicionado = *adicionado;
    c.consumo = TxtCodigo->text();
    c.mezcla = ChkMezcla->isChecked();
    c.observacion = TxtObservacion->text();
    c.total = *total;
    c.componentes = filasDetalle();
    try {
        // Done before the question, so the user is not asked to confirm a save that would then be
        // refused. A non-empty result is the component to name in the message.
        const QString circular = componenteCircular(core::conexion(), c.id, c.componentes);
        if (!circular.isEmpty()) {
            dialogs().message(QStringLiteral("El Concentrado no puede contenerse a sí mismo, ni a través de otro "
                                             "concentrado. Revise el componente: ") + circular,
                              QStringLiteral("Guardar Concentrado"), MsgIcon::Warning);
            return;
        }
        if (!dialogs().askYesNo(agregar ? QStringLiteral("Desea Agregar el Concentrado actual")
                                        : QStringLiteral("Desea modificar la Concentrado actual"),
                                agregar ? QStringLiteral("Agregar") : QStringLiteral("Modificar")))
            return;
        // The save returns the id, which for a new concentrate is known only now. If it throws,
        // Id_Actual keeps its earlier value.
        Id_Actual = guardarConcentrado(core::conexion(), c);
    } catch (const AppError& e) {
        // The program's own wording names the diet window here.
        ui::WindowErrors(QStringLiteral("FrmDieta")).show(e, QStringLiteral("CmdGrabar_Click"));
        return;
    }
    if (core::globales().empresa.Mostrar_Confirmacion == QLatin1String("Si")) {
        if (agregar)
            dialogs().info(QStringLiteral("El Concentrado se agregó correctamente"), QStringLiteral("Nuevo Concentrado"));
        else
            dialogs().info(QStringLiteral("Concentrado Modificado correctamente"),
                           QStringLiteral("Modificación de Concentrado"));
    }
    botonesLista(true, true);
    Modo.clear();
    mostrarDatos(false);
    Cargar_Conc();
    // Must come after the reload, which replaced the rows and with them the selection.
    seleccionar(Id_Actual);
}

// Selects and focuses the top-level row with this id. Component rows are skipped because a feed
// may have the same number as a concentrate. Without a match nothing changes.
void FrmConcentrados::seleccionar(qint64 id)
{
    for (const auto& fila : ReportConcentrados->rows())
        if (fila->record() && !fila->record()->parent() && fila->record()->item(kId)->value().toLongLong() == id) {
            fila->setSelected(true);
            ReportConcentrados->setFocusedRow(fila.get());
        }
}

// Deletes the concentrate last shown or saved, after a question.
void FrmConcentrados::CmdEliminar_Click()
{
    if (!dialogs().askYesNo(QStringLiteral("Desea eliminar el registro actual"), QStringLiteral("Eliminar")))
        return;
    try {
        // A refusal comes back as a value with its own text and title, while a failure is thrown
        // as AppError; after either one the list and the boxes stay as they are.
        if (const std::optional<Rechazo> rechazo = eliminarConcentrado(core::conexion(), Id_Actual)) {
            dialogs().message(rechazo->texto, rechazo->titulo, MsgIcon::Warning);
            return;
        }
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("cmdborrar_Click"), QStringLiteral("Error en cmdBorrar_Click "));
        return;
    }
    Cargar_Conc();
    // What was shown is gone: back to browsing.
    CmdCancelar_Click();
}

}  // namespace forrax::feeds
