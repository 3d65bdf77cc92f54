/*
 * Turns the blocks gathered in the outflow window into stored outflows, and brings stored
 * templates back into the editor to be changed, or deletes them. Saving goes through a
 * confirmation, a check of the stock left and the write; a refusal or a database error stops it
 * with the editor still open. Modo and reemplaza_ carry the template being changed from
 * CmdModificar_Click until the save succeeds. The ration and herd editors run modally, and
 * afterwards their list is loaded again and its ticks put back by id.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHash>
#include <QPushButton>
#include <QSet>
#include <QTimeEdit>

#include "core/Formato.h"
#include "core/Globales.h"
#include "herds/FrmRodeos.h"
#include "outflows/FrmEgresoxAlim.h"
#include "outflows/GrillaEgresos.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "rations/FrmRecetas.h"

// Saving the outflows, and the templates of the list: changing and deleting them, and
// the editors of rations and herds opened from the panel.

namespace forrax::outflows {

namespace {

// W needs a constructor taking the parent, Form_Load and exec. Form_Load runs before exec, which
// returns only once the window closes, so callers can reload their list right after.
template <typename W>
void mostrarModal(QWidget* padre)
{
    W w(padre);
    w.Form_Load();
    w.exec();
}

}  // namespace

void FrmEgresoxAlim::cmdgrabar_Click()
{
    // The insert button is hidden while a template is changed, so the save itself adds the
    // outflow. Modo is read again below: the save goes on only if it is kAgregar after the insert.
    if (Modo == kModificar && !CmdInsert_Click())
        return;
    if (Modo != kAgregar)
        return;
    if (!dialogs().askYesNo(QStringLiteral("Desea guardar los egresos?"), QStringLiteral("Agregar")))
        return;
    // Stock is checked before anything is written; a shortage only asks, and a yes saves anyway.
    QVector<stock::StockRestante> negativos;
    try {
        const ui::WaitCursor espera;
        negativos = stock::stockNegativoTras(core::conexion(), salidasDeStock(bloques_));
    } catch (const AppError& e) {
        errorEnProcedimiento(e, QStringLiteral("cmdgrabar_Click"));
        return;
    }
    if (!negativos.isEmpty() &&
        !dialogs().askYesNo(stock::preguntaStockNegativo(negativos), QStringLiteral("Stock insuficiente")))
        return;
    ResultadoEgresos resultado;
    try {
        const ui::WaitCursor espera;
        resultado = grabarEgresos(core::conexion(), bloques_, reemplaza_);
    } catch (const AppError& e) {
        errorEnProcedimiento(e, QStringLiteral("cmdgrabar_Click"));
        return;
    }
    // Cleared only after the write, so a save that failed still replaces the same template when
    // tried again.
    reemplaza_.reset();
    // Price failures come back in the result, not as exceptions: each is shown and the save still
    // ends normally.
    for (const AppError& e : resultado.fallasPrecio)
        errores_.show(e, QStringLiteral("Buscar_Precio_C"));
    if (resultado.ultimoAutomatico != 0)
        Id_Automatico = qint32(resultado.ultimoAutomatico);
    dialogs().info(QStringLiteral("Datos guardados correctamente"), QString());
    Cargar_Viajes_Automaticos();
    mostrarEditor(false);
}

// Changes the template of the row chosen in the list, never one picked before.
void FrmEgresoxAlim::CmdModificar_Click()
{
    Seleccionar_Automatico();
    if (Id_Automatico == 0)
        return;
    // Read before the editor opens, so that a failed read never leaves it open and half filled.
    std::optional<ViajeAutomatico> viaje;
    try {
        viaje = leerViajeAutomatico(core::conexion(), Id_Automatico);
    } catch (const AppError& e) {
        errorEnProcedimiento(e, QStringLiteral("CmdModificar_Click"));
        return;
    }
    abrirEditor();
    ChAuto->setChecked(true);
    ChAuto->setEnabled(false);
    Modo = kModificar;
    reemplaza_ = Id_Automatico;
    ReportV->hide();
    CmdInsert->hide();
    if (viaje)
        cargarViaje(*viaje);
}

// The template's ration and herds ticked, the herds with its kilograms per head and
// their heads of today; the feeds come from the ration as it is now.
void FrmEgresoxAlim::cargarViaje(const ViajeAutomatico& viaje)
{
    for (const std::shared_ptr<ui::Registro>& r : ReportR->records().todos()) {
        if (r->item(col_receta::Id)->text().toLongLong() == viaje.idReceta) {
            r->item(col_receta::Id)->setChecked(true);
            DT->setDate(viaje.fecha);
            break;
        }
    }
    QStringList sinCabezas;
    for (const DescargaAutomatica& d : viaje.descargas) {
        const std::optional<double> kgCab = kgCabDeDescarga(d.kgTotal, d.cabezas);
        if (!kgCab) {
            sinCabezas << d.rodeo;
            continue;
        }
        for (const std::shared_ptr<ui::Registro>& r : ReportC->records().todos()) {
            if (r->item(col_rodeo::Id)->text().toLongLong() != d.idRodeo)
                continue;
            // The rate comes from the unload's own heads, the total from the herd's present ones:
            // 1500 kg over 120 heads is 12.5 per head, and 1625 kg if the herd now has 130.
            const KgRodeo kg = kgRodeo(*kgCab, rodeoDe(r.get()).cabezas);
            darKg(r.get(), kg, core::Format(kg.kgCab, QStringLiteral("0.00")));
            // One time box serves all the unloads, so the last one matched sets it.
            DtHora->setTime(d.hora);
            break;
        }
    }
    Totalizar_Rodeos();
    ChRe->setChecked(false);
    ChRo->setChecked(false);
    filtrarListas();
    if (!sinCabezas.isEmpty())
        dialogs().warning(mensajeSinCabezas(sinCabezas), QString());
}

void FrmEgresoxAlim::cmdborrar_Click()
{
    if (!dialogs().askYesNo(QStringLiteral("Desea eliminar los registros seleccionados"), QStringLiteral("Eliminar")))
        return;
    // Load and unload rows have a parent record and are passed over, as are rows with no record; a
    // blank id reads as 0.
    QVector<qint64> ids;
    // A manual outflow's row holds no id: it is no template to delete.
    for (const std::shared_ptr<ui::Fila>& f : Report->selectedRows())
        if (f->record() && !f->record()->parent())
            if (const qint64 id = f->record()->item(col_auto::Id)->text().toLongLong(); id != 0)
                ids << id;
    try {
        const ui::WaitCursor espera;
        eliminarViajesAutomaticos(core::conexion(), ids);
    } catch (const AppError& e) {
        errorEnProcedimiento(e, QStringLiteral("cmdborrar_Click"));
        return;
    }
    if (!ids.isEmpty())
        Id_Automatico = qint32(ids.last());
    Cargar_Viajes_Automaticos();
}

// The rations ticked stay ticked after the editor, unless it deleted them.
void FrmEgresoxAlim::CmdRecetas_Click()
{
    // Ids are kept, not records, because the list is loaded again before the ticks are put back.
    QSet<QString> ids;
    for (const std::shared_ptr<ui::Registro>& r : ReportR->records().todos())
        if (r->item(col_receta::Id)->isChecked())
            ids.insert(r->item(col_receta::Id)->text());
    mostrarModal<rations::FrmRecetas>(this);
    Cargar_Recetas();
    for (const std::shared_ptr<ui::Registro>& r : ReportR->records().todos())
        r->item(col_receta::Id)->setChecked(ids.contains(r->item(col_receta::Id)->text()));
    ReportR->redraw();
}

// The herds ticked stay ticked with their kilograms per head, their kilograms following
// the heads the editor left them.
void FrmEgresoxAlim::CmdCor_Click()
{
    QHash<QString, QString> kgCab;
    for (const std::shared_ptr<ui::Registro>& r : ReportC->records().todos())
        if (r->item(col_rodeo::Id)->isChecked())
            kgCab.insert(r->item(col_rodeo::Id)->text(), r->item(col_rodeo::KgCab)->text());
    mostrarModal<herds::FrmRodeos>(this);
    Cargar_Rodeo();
    for (const std::shared_ptr<ui::Registro>& r : ReportC->records().todos()) {
        const auto k = kgCab.constFind(r->item(col_rodeo::Id)->text());
        if (k == kgCab.constEnd())
            continue;
        // A herd whose cell was blank or unreadable gets no figures and is only ticked again. At
        // 12.50 per head, a herd cut from 120 to 100 heads goes from 1500 to 1250 kg.
        if (const std::optional<KgRodeo> kg = porCabeza(*k, rodeoDe(r.get()).cabezas))
            darKg(r.get(), *kg, *k);
        else
            r->item(col_rodeo::Id)->setChecked(true);
    }
    Totalizar_Rodeos();
}

}  // namespace forrax::outflows
