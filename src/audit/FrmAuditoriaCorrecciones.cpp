/*
 * Handles what the user does to rows already in the audit grid: typing a real value, copying
 * suggested ones over a selection, opening the explanation, map or history behind a cell's button,
 * and moving with the keyboard. A correction is written to the database first and the row follows,
 * with its origin button and, for kilograms, its difference, percent, score and state icon.
 * itemsCorreccion gives the item numbers of the view in use, so loads and unloads share one path.
 * The history opens in two steps: the click leaves record and table in shared fields and starts
 * Timer1, whose timeout shows the window.
 */
#include <QCursor>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "audit/Correcciones.h"
#include "audit/Explicaciones.h"
#include "audit/FrmAuditoria.h"
#include "audit/FrmHistorialModif.h"
#include "audit/Puntuacion.h"
#include "core/FiltrosTeclado.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/CambioValor.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "util/AbrirMapa.h"

namespace forrax::audit {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmAuditoria"));

// Where a view keeps what a correction reads and rewrites.
struct ItemsCorreccion {
    // Item indexes within a record, not column positions, so they hold when the user moves
    // columns.
    int sugerido, real, diferencia, porcentaje, idMod, estado, puntos;
    QString tabla;
};

// Any view other than loads gets the unload items, so the trips view must be ruled out by the
// caller before the result is used.
ItemsCorreccion itemsCorreccion(Vista v)
{
    if (v == Vista::Cargas)
        return {col_cargas::KgSug,      col_cargas::KgReal, col_cargas::Diferencia,      col_cargas::Porcentaje,
                col_cargas::IdMod,      col_cargas::Estado, col_cargas::Puntos,          QStringLiteral("lectura_carga")};
    return {col_descargas::KgSug, col_descargas::KgReal, col_descargas::Diferencia, col_descargas::Porcentaje,
            col_descargas::IdMod, col_descargas::Estado, col_descargas::Puntos,     QStringLiteral("lectura_descarga")};
}

void poner(ui::Registro& r, int item, const CeldaAuditoria& celda)
{
    // The value stays a number for later calculations while the caption is what the user sees;
    // without a formatted text, the plain value is shown.
    r.item(item)->setValue(celda.valor);
    r.item(item)->setCaption(celda.texto.isEmpty() ? celda.valor.toString() : celda.texto);
}

// A load or unload of the view: a record with its key, not a heading, group or total.
bool esLectura(const ui::Registro* r, const ItemsCorreccion& items)
{
    // The checks run from left to right, so a null record or a missing item is never dereferenced.
    // An empty or non-numeric key converts to 0 and is refused too.
    return r && r->item(items.idMod) && r->item(items.idMod)->value().toLongLong() > 0;
}

Autor autor()
{
    return {core::globales().login.Nombre_Usuario};
}

}  // namespace

void FrmAuditoria::marcarModificado(ui::Registro& r, int itemEstado)
{
    ui::Item* estado = r.item(itemEstado);
    // The code is stored as well as the icon, because Report_ItemButtonClick compares this value
    // to decide whether to open the history. The old buttons go first, so a row corrected twice
    // still has one.
    estado->setValue(kOrigenModificado);
    estado->removeButtons();
    estado->addButton({iconoOrigen(kOrigenModificado), iconoOrigen(kOrigenModificado)});
}

// The real kilograms just written, with their difference and percent.
void FrmAuditoria::corregirEnFila(ui::Registro& r, int item, double nuevo)
{
    // Takes the items from the view in use, so the row must belong to it. Score and state icon are
    // left to the callers, which know the thresholds and, for loads, the rigour.
    const ItemsCorreccion items = itemsCorreccion(vista());
    const KgCorregidos kg = kgCorregidos(nuevo, r.item(items.sugerido)->value().toDouble());
    poner(r, item, kg.real);
    poner(r, items.diferencia, kg.diferencia);
    poner(r, items.porcentaje, kg.porcentaje);
    marcarModificado(r, items.estado);
}

void FrmAuditoria::Report_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::Item*, ui::CambioValor& cambio)
{
    const Vista v = vista();
    ui::Registro* r = fila->record();
    const ItemsCorreccion items = itemsCorreccion(v);
    if (v == Vista::Viajes)
        return;
    auto rechazar = [&cambio](const QString& motivo) {
        dialogs().message(motivo, {}, MsgIcon::Warning, MsgButtons::Ok);
        cambio.cancel = true;
    };
    // Also stops rows without a record, which makes the uses of r below valid.
    if (!esLectura(r, items)) {
        rechazar(QStringLiteral("Un TOTAL GRUPAL no se modifica: corrija las filas de su grupo"));
        return;
    }
    // The cell turns a typed "." into the decimal separator: "1.600" is 1,6 kilograms.
    const std::optional<double> nuevo =
        core::leerNumeroTecleado(cambio.newValue.toString(), core::MarcaTecleada::PuntoDecimal);
    if (!nuevo) {
        core::avisarSoloNumeros();
        cambio.cancel = true;
        return;
    }
    const int item = columna->itemIndex();
    // In the loads view an edit is always of kilograms; in the unloads view the column edited
    // tells heads from kilograms.
    const Correccion correccion = v == Vista::Cargas                ? Correccion::KgCarga
                                  : item == col_descargas::Cabezas ? Correccion::CabezasDescarga
                                                                    : Correccion::KgDescarga;
    if (const std::optional<QString> motivo = valorFueraDeRango(correccion, *nuevo)) {
        rechazar(*motivo);
        return;
    }
    // The database comes before the row: if the write fails, the edit is cancelled and difference,
    // percent, score and icon are still those of the old value.
    try {
        const ui::WaitCursor cursor;
        corregir(core::conexion(), correccion, r->item(items.idMod)->value().toLongLong(), *nuevo, autor());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("report_ValueChanging"), {});
        cambio.cancel = true;
        return;
    }
    // Replaces the typed text with the number read from it, so a typed "1.600" is kept as 1.6 and
    // valueChanged can format it.
    cambio.newValue = *nuevo;
    if (correccion == Correccion::CabezasDescarga) {
        // Heads play no part in the score.
        marcarModificado(*r, items.estado);
        return;
    }
    corregirEnFila(*r, item, *nuevo);
    const double sugerido = r->item(items.sugerido)->value().toDouble();
    // The score of a load also depends on the rigour kept in its row; that of an unload only on
    // the real and suggested kilograms.
    const double puntaje = v == Vista::Cargas
                               ? puntajeCarga(*nuevo, sugerido, r->item(col_cargas::Rigurosidad)->value().toDouble())
                               : puntajeDescarga(*nuevo, sugerido);
    poner(*r, items.puntos, celdaPuntos(puntaje));
    // The icon on item 0 is the state that filtrarEstado reads. The filter is not run again here,
    // so a corrected row stays in sight even if its new state is not the one chosen.
    r->item(0)->setIconNumber(int(estadoDePuntaje(puntaje, umbralesEnVigor(core::globales().empresa))));
}

void FrmAuditoria::Report_ValueChanged(ui::Fila*, ui::Columna*, ui::Item* item)
{
    // The cell keeps the number typed and shows it as the view does.
    item->setCaption(celdaKg(item->value().toDouble()).texto);
    Report->redraw();
}

void FrmAuditoria::mnucomp_Click()
{
    const Vista v = vista();
    if (v == Vista::Viajes)
        return;
    const ItemsCorreccion items = itemsCorreccion(v);
    // These two lists run in parallel, and the amounts returned are matched to them by position:
    // entry i of each belongs to the same row. Headings, groups and totals in the selection are
    // skipped in both.
    QVector<ui::Registro*> registros;
    QVector<qint64> ids;
    for (const std::shared_ptr<ui::Fila>& fila : Report->selectedRows())
        if (esLectura(fila->record(), items)) {
            registros << fila->record();
            ids << fila->record()->item(items.idMod)->value().toLongLong();
        }
    QVector<double> escritos;
    try {
        const ui::WaitCursor cursor;
        // The whole selection goes in one call, and on an error the method returns before any row
        // on screen is touched.
        escritos = completarConSugeridos(core::conexion(), v == Vista::Descargas, ids, autor());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("mnucomp_Click"), QStringLiteral("Error en mnucomp_Click "));
        return;
    }
    // Read once for the whole selection instead of once for each row.
    const Umbrales umbrales = umbralesEnVigor(core::globales().empresa);
    for (int i = 0; i < registros.size(); ++i) {
        ui::Registro& r = *registros[i];
        corregirEnFila(r, items.real, escritos[i]);
        // Real equal to suggested: the best score a row can have.
        const double puntaje = v == Vista::Cargas
                                   ? puntajeCarga(escritos[i], escritos[i], r.item(col_cargas::Rigurosidad)->value().toDouble())
                                   : puntajeDescarga(escritos[i], escritos[i]);
        poner(r, items.puntos, celdaPuntos(puntaje));
        r.item(0)->setIconNumber(int(estadoDePuntaje(puntaje, umbrales)));
    }
    Report->redraw();
}

void FrmAuditoria::Report_ItemButtonClick(ui::Fila* fila, ui::Columna* columna, ui::Item*)
{
    const ui::Registro* r = fila->record();
    if (!r)
        return;
    const Vista v = vista();
    // Gives an empty text for items the record lacks, so the comparisons below need no null
    // checks.
    auto texto = [r](int item) { return r->item(item) ? r->item(item)->value().toString() : QString(); };
    const int itemGps = v == Vista::Descargas ? col_descargas::Gps : col_viajes::Gps;
    if (v != Vista::Cargas && columna->itemIndex() == itemGps) {
        util::abrirMapa(texto(itemGps));
        return;
    }
    // The trips view needs only the key and the origin here; the zeros fill places that this
    // method does not read.
    const ItemsCorreccion items = v == Vista::Viajes
                                      ? ItemsCorreccion{0, 0, 0, 0, col_viajes::IdMod, col_viajes::Estado, 0, {}}
                                      : itemsCorreccion(v);
    if (columna->itemIndex() != items.estado)
        return;
    const QString codigo = texto(items.estado);
    if (codigo != kOrigenModificado) {
        if (const std::optional<QString> mensaje = explicacionOrigen(v, codigo))
            dialogs().message(*mensaje, {}, MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    // Rows of both kinds hang under a trip, so in that view the text in the Id item tells a load
    // from an unload. A row that is neither has no history to open.
    const bool carga = v == Vista::Viajes ? texto(col_viajes::Id) == kCarga : v == Vista::Cargas;
    if (v == Vista::Viajes && !carga && texto(col_viajes::Id) != kDescarga)
        return;
    // The record is handed over now and the table is chosen in Timer1_Timer, both on the single
    // window that historial() keeps.
    historial()->Id_Registro = texto(items.idMod);
    Tabla_Historial = carga ? 1 : 2;
    Timer1->start();
}

void FrmAuditoria::Timer1_Timer()
{
    Timer1->stop();
    // Tabla_Historial starts at 0, which names no table, so nothing opens until a click has set
    // it.
    if (Tabla_Historial != 1 && Tabla_Historial != 2)
        return;
    FrmHistorialModif* h = historial();
    h->Nombre_Tabla = Tabla_Historial == 1 ? QStringLiteral("lectura_carga") : QStringLiteral("lectura_descarga");
    // Comes after the record and table are set and before exec(), which blocks until the window is
    // closed.
    h->Form_Load();
    h->exec();
}

void FrmAuditoria::Report_KeyUp(int tecla)
{
    // Repeats for the grid what eventFilter does for the load button and the text box.
    if (tecla == Qt::Key_F2) {
        FrFil->show();
        TxtFil->setFocus();
    } else if (tecla == Qt::Key_Escape) {
        FrFil->hide();
    } else if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // Enter walks down the column last edited, editing as it goes.
        const QVector<std::shared_ptr<ui::Fila>> elegidas = Report->selectedRows();
        if (elegidas.isEmpty())
            return;
        ui::Fila* actual = elegidas.first().get();
        // Only the first selected row is released; the walk goes on from it.
        actual->setSelected(false);
        const int siguiente = actual->index() + 1;
        // With 5 rows, index 4 gives 5 and the walk ends at the last row. An index of -1 gives 0
        // and stops as well.
        if (siguiente < 1 || siguiente >= Report->rowCount()) {
            Report->redraw();
            return;
        }
        ui::Fila* abajo = Report->row(siguiente);
        abajo->setSelected(true);
        Report->setFocusedRow(abajo);
        // Looks the column up by item index because its position can change. A column that is not
        // editable leaves the row selected without opening a cell.
        for (int i = 0; i < Report->columnCount(); ++i)
            if (Report->column(i)->itemIndex() == Columna_Actual && Report->column(i)->isEditable())
                Report->editCell(abajo, Report->column(i));
        Report->redraw();
    }
}

void FrmAuditoria::Report_MouseUp(Qt::MouseButton boton)
{
    // Other buttons are left to the grid. The menu opens at the mouse pointer and acts on the rows
    // selected at that moment.
    if (boton != Qt::RightButton)
        return;
    (vista() == Vista::Viajes ? mnuer : mnu)->popup(QCursor::pos());
}

}  // namespace forrax::audit
