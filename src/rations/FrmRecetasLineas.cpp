// The ingredient grid of the ration window: its lines, their edits and their totals.
#include <QCheckBox>
#include <QLineEdit>

#include "core/Buscar_MS_A.h"
#include "core/FiltrosTeclado.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "feeds/Concentrados.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"
#include "rations/FrmRecetas.h"
#include "rations/GrillaRecetas.h"
#include "rations/ReglasRecetas.h"

namespace forrax::rations {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmRecetas"));

constexpr int kIconoQuitar = 1;
constexpr int kIconoInsertar = 3;
// In the order in which piesTotales gives its texts, since mostrarTotales pairs the two by
// position.
const QVector<int> kColumnasTotales{col_lineas::KgMs, col_lineas::PorcMs, col_lineas::KgTc, col_lineas::PorcTc};

// Writes a line into a record that nuevoRegistro has prepared. The value is what lineas() reads
// back and the caption what the user sees; the check box is set apart because celdasLinea leaves
// its cell empty.
void escribirRegistro(ui::Registro& r, const LineaReceta& linea, int orden)
{
    const QVector<Celda> celdas = celdasLinea(linea, orden);
    for (int i = 0; i < celdas.size(); ++i) {
        r.item(i)->setValue(celdas[i].valor);
        r.item(i)->setCaption(celdas[i].texto);
    }
    r.item(col_lineas::Fijo)->setChecked(linea.fijo);
}

void nuevoRegistro(ui::Registro& r)
{
    for (int i = 0; i < col_lineas::Cantidad; ++i)
        r.addItem();
    r.item(col_lineas::Quitar)->addButton(ui::BotonItem{kIconoQuitar, kIconoQuitar});
    r.item(col_lineas::Insertar)->addButton(ui::BotonItem{kIconoInsertar, kIconoInsertar});
    r.item(col_lineas::Fijo)->setHasCheckBox(true);
}

}  // namespace

// Fills the drop-down of the feed column, each choice with the feed's id as its data. With no
// feeds it offers a single text with id 0, which ReportA_ValueChanging takes as no choice.
void FrmRecetas::cargarAlimentos()
{
    ui::Columna* alimento = ReportA->column(col_lineas::Alimento);
    alimento->setDropDownButton(true);
    alimento->clearChoices();
    for (const feeds::AlimentoElegible& a : feeds::alimentosElegibles(core::conexion()))
        alimento->addChoice(a.descripcion, a.id);
    if (alimento->choices().isEmpty())
        alimento->addChoice(QStringLiteral("No Existen Alimentos"), 0);
}

// The columns come first, as cargarAlimentos looks one up. A failure to read the feeds is shown,
// but the grid still starts with one blank line.
void FrmRecetas::Setear_Reports()
{
    armarColumnas(*ReportA, columnasLineas());
    try {
        cargarAlimentos();
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Setear_Reports"));
    }
    aplicar({LineaReceta{.conKgTc = false}}, {}, true);
}

// Gives the records in row order, passing over rows without one. A position in this list is the
// line's index in lineas() too, which the handlers below rely on to find the line clicked or
// edited.
QVector<ui::Registro*> FrmRecetas::registrosLineas() const
{
    QVector<ui::Registro*> registros;
    for (const auto& fila : ReportA->rows())
        if (fila->record())
            registros << fila->record();
    return registros;
}

// Rebuilds the lines from the cells, text included, because the text tells lineaDesdeCeldas
// whether a quantity was typed. The handlers work on this list and write it back with aplicar or
// reconstruirLineas.
QVector<LineaReceta> FrmRecetas::lineas() const
{
    QVector<LineaReceta> l;
    for (const ui::Registro* r : registrosLineas()) {
        QVector<Celda> celdas;
        for (int i = 0; i < r->itemCount(); ++i)
            celdas << Celda{r->item(i)->value(), r->item(i)->text()};
        l << lineaDesdeCeldas(celdas, r->item(col_lineas::Fijo)->isChecked());
    }
    return l;
}

// The same lines, changed in place: the grid keeps its selection and its current cell.
void FrmRecetas::escribirLineas(const QVector<LineaReceta>& l)
{
    // l may hold no more lines than the grid has records, as they are paired by index; a change in
    // their number goes through reconstruirLineas.
    const QVector<ui::Registro*> registros = registrosLineas();
    for (int i = 0; i < l.size(); ++i)
        escribirRegistro(*registros[i], l[i], i + 1);
    ReportA->redraw();
}

// Lines added, removed or moved: the grid is made again in their order.
void FrmRecetas::reconstruirLineas(const QVector<LineaReceta>& l)
{
    ReportA->clearRecords();
    for (int i = 0; i < l.size(); ++i) {
        ui::Registro* r = ReportA->records().add();
        nuevoRegistro(*r);
        escribirRegistro(*r, l[i], i + 1);
    }
    Arrange();
}

// Sorts by the order number alone, so any other sort is dropped and the rows follow the lines
// again, which moverSeleccionadas needs to select rows by index.
void FrmRecetas::Arrange()
{
    ReportA->clearSortOrder();
    ReportA->addSortColumn(ReportA->column(col_lineas::Orden));
    ReportA->populate();
}

// Shows the outcome of an edit: lines, then totals, then any message, so the warning appears over
// a grid already up to date. Without a balance the totals are summed from the lines and TxtMsA
// keeps its text. The notice about numbers takes precedence over r.mensaje.
void FrmRecetas::aplicar(const QVector<LineaReceta>& l, const ResultadoEdicion& r, bool reconstruir)
{
    if (reconstruir)
        reconstruirLineas(l);
    else
        escribirLineas(l);
    if (r.balance)
        mostrarBalance(*r.balance);
    else
        mostrarTotales(totales(l));
    if (r.noEsNumero)
        core::avisarSoloNumeros();
    else if (!r.mensaje.isEmpty())
        dialogs().warning(r.mensaje, r.titulo);
}

void FrmRecetas::mostrarTotales(const core::TotalesRacion& totales)
{
    const QVector<QString> pies = piesTotales(totales);
    for (int i = 0; i < kColumnasTotales.size(); ++i)
        ReportA->column(kColumnasTotales[i])->setFooterText(pies[i]);
    ReportA->redraw();
}

// A ration computed shows its dry matter; one that weighs nothing has none, 0.
void FrmRecetas::mostrarBalance(const core::BalanceRacion& balance)
{
    TxtMsA->setText(balance.alcanzaNominal ? TxtMs->text() : dosDecimales(balance.msActual.value_or(0)));
    mostrarTotales(balance.totales);
}

double FrmRecetas::nominal() const
{
    return core::leerNumeroTecleado(TxtMs->text(), core::MarcaTecleada::PuntoDecimal).value_or(0);
}

// A failed read is shown and leaves the lines in the grid as they were.
void FrmRecetas::Buscar_Det(qint64 idDieta)
{
    QVector<LineaReceta> l;
    try {
        l = lineasGuardadas(core::conexion(), idDieta);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Buscar_Det"));
        return;
    }
    const ResultadoEdicion r = cargarReceta(l, ChMs->isChecked(), nominal());
    aplicar(l, r, true);
}

// Turns an edit of one cell into a new set of lines. A choice without a feed, another column or a
// failed lookup returns before aplicar, and with the change cancelled the grid stays as it was.
void FrmRecetas::ReportA_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio)
{
    // The window writes the whole line itself; the grid stores nothing of its own.
    cambio.cancel = true;
    QVector<LineaReceta> l = lineas();
    const int i = int(registrosLineas().indexOf(fila->record()));
    if (i < 0)
        return;
    const QString texto = cambio.newValue.toString();
    ResultadoEdicion r;
    try {
        switch (columna->itemIndex()) {
        case col_lineas::Alimento: {
            qint64 id = 0;
            for (const ui::OpcionLista& o : columna->choices())
                if (o.caption == texto) {
                    id = o.data.toLongLong();
                    break;
                }
            if (id == 0)
                return;
            r = elegirAlimento(l, i, id, texto, core::Buscar_MS_A(core::conexion(), id), nominal());
            break;
        }
        case col_lineas::KgMs:
            r = escribirKgMs(l, i, texto, nominal());
            break;
        case col_lineas::KgTc:
            r = escribirKgTc(l, i, texto, nominal());
            break;
        default:
            return;
        }
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("ReportA_ValueChanging"));
        return;
    }
    aplicar(l, r, false);
}

void FrmRecetas::ReportA_ItemButtonClick(ui::Fila* fila, ui::Columna* columna)
{
    QVector<LineaReceta> l = lineas();
    const int i = int(registrosLineas().indexOf(fila->record()));
    if (i < 0)
        return;
    if (columna->itemIndex() == col_lineas::Quitar) {
        l.removeAt(i);
        const ResultadoEdicion r = recalcularReceta(l, nominal());
        aplicar(l, r, true);
    } else if (columna->itemIndex() == col_lineas::Insertar) {
        l.insert(i + 1, LineaReceta{.conKgTc = false});
        reconstruirLineas(l);
    }
}

void FrmRecetas::CmdAdd_Click()
{
    QVector<LineaReceta> l = lineas();
    l << LineaReceta{.conKgTc = false};
    reconstruirLineas(l);
}

// Positions are taken before the rebuild, which replaces the records. moverLineas gives the new
// positions, and these are selected again so that the same lines can be moved further with another
// click.
void FrmRecetas::moverSeleccionadas(bool arriba)
{
    const QVector<ui::Registro*> registros = registrosLineas();
    QVector<int> elegidas;
    for (const auto& fila : ReportA->selectedRows())
        if (const int i = int(registros.indexOf(fila->record())); i >= 0)
            elegidas << i;
    QVector<LineaReceta> l = lineas();
    const QVector<int> movidas = moverLineas(l, elegidas, arriba);
    reconstruirLineas(l);
    ReportA->clearSelection();
    for (int i : movidas)
        ReportA->row(i)->setSelected(true);
}

void FrmRecetas::PushButton1_Click()
{
    moverSeleccionadas(true);
}

void FrmRecetas::PushButton2_Click()
{
    moverSeleccionadas(false);
}

void FrmRecetas::TxtMs_LostFocus()
{
    // A nominal that is no number, or below 0, is refused and the box goes back to the one
    // the window last showed (each one it sets starts the box's undo anew).
    const QString texto = TxtMs->text();
    const std::optional<double> valor = core::leerNumeroTecleado(texto, core::MarcaTecleada::PuntoDecimal);
    if (!texto.trimmed().isEmpty() && (!valor || *valor < 0)) {
        while (TxtMs->isUndoAvailable())
            TxtMs->undo();
        if (valor)
            dialogs().warning(QStringLiteral("La MS Nominal no puede ser negativa"), QString());
        else
            core::avisarSoloNumeros();
        return;
    }
    // The box is rewritten first, so that nominal() in the recalculation reads the number with the
    // two decimals shown; an empty box has passed the check above and becomes zero.
    TxtMs->setText(dosDecimales(nominal()));
    QVector<LineaReceta> l = lineas();
    // The arguments are evaluated before aplicar runs, and it takes l by reference, so it shows
    // the lines as the recalculation left them.
    aplicar(l, recalcularReceta(l, nominal()), false);
}

void FrmRecetas::ChMs_Click()
{
    // Reloading shows the stored lines in the mode now chosen; a ration being added has none.
    if (Modo != kAgregar)
        Buscar_Det(Receta_Actual);
}

}  // namespace forrax::rations
