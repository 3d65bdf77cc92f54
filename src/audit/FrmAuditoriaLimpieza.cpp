/*
 * Corrects the recorded trips from the audit grid: it marks repeated trips and deletes them,
 * deletes chosen trips, loads and unloads, moves trips to another date and links them to another
 * prescription. The actions that change data collect ids from the grid's rows, pass them to a
 * database function and read the view again once it succeeds; an AppError is shown in a box and
 * the reload is skipped. Marking and deleting duplicates share no list. The red background of the
 * cells alone carries the choice from one to the other, so the marking has to come first.
 */
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include "audit/FrmAuditoria.h"
#include "audit/FrmVerPres.h"
#include "audit/Limpieza.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "util/frmBack.h"

namespace forrax::audit {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmAuditoria"));
// In BGR order the low byte is red, so 255 is 0x0000FF. elimDup_Click compares cells with this
// same value to find the marked trips.
constexpr quint32 kRojo = 255;  // the mark of a duplicated trip, as the grid's colours go (BGR)

// True only for an explicit Yes; any other answer counts as a refusal.
bool confirmar(const QString& pregunta)
{
    return dialogs().message(pregunta, QStringLiteral("Eliminar"), MsgIcon::Question, MsgButtons::YesNo) ==
           MsgResult::Yes;
}

void avisar(const QString& texto)
{
    dialogs().message(texto, {}, MsgIcon::Warning, MsgButtons::Ok);
}

// Holds only for a trip's own record: in a child row the same column carries the text that tells a
// load from an unload, so callers must not pass one.
qint64 idViaje(const ui::Registro& r)
{
    return r.item(col_viajes::Id)->value().toLongLong();
}

}  // namespace

// The panel is built hidden. modFec_Click shows it, and it goes away on cancel or after the dates
// have been moved.
void FrmAuditoria::construirPanelFecha(QLayout* capa, QWidget* panel)
{
    FrFecha = new QGroupBox(QStringLiteral("Modificar Fecha"), panel);
    DtFec = new QDateEdit(QDate::currentDate(), FrFecha);
    DtFec->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DtFec->setCalendarPopup(true);
    auto* instruccion = new QLabel(
        QStringLiteral("Seleccione los viajes que desee modificar la fecha, luego elija la fecha deseada desde el "
                       "combo. Para seleccionar más de una fila, mantenga presionada la tecla Control(Ctrl) de su "
                       "teclado mientras hace click con el mouse. Para concretar la operación presione el botón "
                       "Aceptar."),
        FrFecha);
    instruccion->setWordWrap(true);
    CmdAceptar = new QPushButton(QStringLiteral("Aceptar"), FrFecha);
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), FrFecha);
    auto* capaFecha = new QVBoxLayout(FrFecha);
    capaFecha->addWidget(instruccion);
    capaFecha->addWidget(DtFec);
    capaFecha->addWidget(CmdAceptar);
    capaFecha->addWidget(cmdcancelar);
    capa->addWidget(FrFecha);
    FrFecha->hide();
}

// The trips of the selected rows; their loads, unloads and headings are no trips.
QVector<qint64> FrmAuditoria::viajesSeleccionados() const
{
    // The ids keep the order of the selected rows, which matters to mnupres_Click: it opens the
    // first one.
    QVector<qint64> viajes;
    for (const std::shared_ptr<ui::Fila>& fila : Report->selectedRows()) {
        const ui::Registro* r = fila->record();
        if (r && !r->parent() && !r->isGroupTotal())
            viajes.append(idViaje(*r));
    }
    return viajes;
}

// After a change the trips view is read again, and a grouping starts its totals anew.
void FrmAuditoria::recargarViajes()
{
    Cargar_Viajes();
    // Report_ColumnOrderChanged decides by this value whether a further grouping is refused, so an
    // old one must not outlive the rows it was set for.
    Grupo_Totales = kSinAgrupar;
}

void FrmAuditoria::mnubus_Click()
{
    const ui::WaitCursor cursor;
    // The duplicates are worked out from the trips held in memory, then looked up by id in a set
    // while the grid's records are walked.
    const QVector<qint64> repetidos = viajesDuplicados(viajes_);
    const QSet<qint64> marcar(repetidos.cbegin(), repetidos.cend());
    for (int i = 0; i < Report->records().count(); ++i) {
        ui::Registro* r = Report->records().at(i);
        if (r->isGroupTotal() || !marcar.contains(idViaje(*r)))
            continue;
        // Id to Gps, both ends included. The range has to take in Fecha, the one cell
        // elimDup_Click looks at.
        for (int c = col_viajes::Id; c <= col_viajes::Gps; ++c)
            r->item(c)->setBackColor(kRojo);
    }
    Report->populate();
}

void FrmAuditoria::elimDup_Click()
{
    if (!confirmar(QStringLiteral("Este proceso eliminará los registros en color rojo(duplicados) ¿Esta Seguro? ")))
        return;
    SeleccionLecturas marcados;
    for (const std::shared_ptr<ui::Fila>& fila : Report->rows()) {
        const ui::Registro* r = fila->record();
        // The Fecha cell answers for the whole row. Loads and unloads are passed over, so only
        // trip ids reach the deletion.
        if (r && !r->parent() && r->item(col_viajes::Fecha)->backColor() == kRojo)
            marcados.viajes.append(idViaje(*r));
    }
    try {
        // Scoped to the try block: the wait cursor is gone before the handler below opens its box.
        const ui::WaitCursor cursor;
        eliminarLecturas(core::conexion(), marcados);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("elimDup_Click"), QStringLiteral("Error en elimDup_Click "));
        return;
    }
    recargarViajes();
}

// Sorts the selection in two passes: viajesSeleccionados takes the trips, and the loop takes the
// child rows by the kind written in their Id column. Selecting one trip and a load of another
// gives one id in viajes and one id_mod in cargas.
void FrmAuditoria::CmdEliminar_Click()
{
    SeleccionLecturas seleccion{.viajes = viajesSeleccionados()};
    for (const std::shared_ptr<ui::Fila>& fila : Report->selectedRows()) {
        const ui::Registro* r = fila->record();
        if (!r || !r->parent())
            continue;
        const QString tipo = r->item(col_viajes::Id)->text();
        const qint64 idMod = r->item(col_viajes::IdMod)->value().toLongLong();
        if (tipo == kCarga)
            seleccion.cargas.append(idMod);
        else if (tipo == kDescarga)
            seleccion.descargas.append(idMod);
    }
    // Headings and totals are no rows of the database: with nothing else chosen there
    // is nothing to ask about.
    if (seleccion.viajes.isEmpty() && seleccion.cargas.isEmpty() && seleccion.descargas.isEmpty()) {
        avisar(QStringLiteral("Seleccione los viajes, cargas o descargas que desee eliminar"));
        return;
    }
    if (!confirmar(QStringLiteral("Desea eliminar los registros Seleccionados ")))
        return;
    try {
        const ui::WaitCursor cursor;
        eliminarLecturas(core::conexion(), seleccion);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdEliminar_Click"), QStringLiteral("Error en CmdEliminar_Click "));
        return;
    }
    recargarViajes();
}

void FrmAuditoria::modFec_Click()
{
    FrFecha->show();
}

void FrmAuditoria::cmdcancelar_Click()
{
    FrFecha->hide();
}

void FrmAuditoria::CmdAceptar_Click()
{
    // Loads, unloads and headings take their trip's date; only trips move.
    const QVector<qint64> viajes = viajesSeleccionados();
    if (viajes.isEmpty()) {
        avisar(QStringLiteral("Seleccione los viajes que desee modificar la fecha"));
        return;
    }
    try {
        const ui::WaitCursor cursor;
        moverViajes(core::conexion(), viajes, DtFec->date());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdAceptar_Click"));
        // The panel stays open with the chosen date, so the user can press Aceptar again.
        return;
    }
    recargarViajes();
    FrFecha->hide();
    dialogs().message(QStringLiteral("Las fechas de los viajes seleccionados se modificaron correctamente"), {},
                      MsgIcon::Information, MsgButtons::Ok);
}

// Opens the prescription of the first selected trip, but a change confirmed there goes to every
// selected trip, because Guardar_Modif reads the selection again. With trips 12, 15 and 18
// selected, the window shows the prescription of 12 and a new id is linked to all three.
void FrmAuditoria::mnupres_Click()
{
    const QVector<qint64> viajes = viajesSeleccionados();
    if (viajes.isEmpty())
        return;
    std::optional<qint64> idPres;
    try {
        idPres = prescripcionDelViaje(core::conexion(), viajes.first());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("mnupres_Click"));
        return;
    }
    if (!idPres)
        return;  // the trip is gone
    FrmVerPres ver(this);
    // Both ids narrow from 64 to 32 bits here, so they have to stay within the range of qint32.
    ver.Id_Viaje = qint32(viajes.first());
    ver.Id_Pres = qint32(*idPres);
    // Loaded once shown, so that its messages come over it.
    QTimer::singleShot(0, &ver, &FrmVerPres::Form_Load);
    ver.exec();
    // ver.Id_Pres holds the new id by now. The view is read again only if the window confirmed a
    // change and the link was saved.
    if (ver.Pres_Modificada == 1 && Guardar_Modif(ver.Id_Pres))
        CmdVer_Click();
}

bool FrmAuditoria::Guardar_Modif(const qint32& idPres)
{
    try {
        // Destroyed at the end of the try block, so the waiting notice is gone before either the
        // error or the success message appears.
        const util::frmBack::Espera espera(QStringLiteral("Modificando prescripcion actual"));
        vincularPrescripcion(core::conexion(), viajesSeleccionados(), idPres);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Guardar_Modif"));
        return false;
    }
    dialogs().message(QStringLiteral("Proceso ejecutado correctamente"), {}, MsgIcon::Information, MsgButtons::Ok);
    return true;
}

}  // namespace forrax::audit
