#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

#include "audit/FrmAuditoria.h"
#include "audit/FrmGrafico.h"
#include "audit/LlenadoAuditoria.h"
#include "core/Globales.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::audit {

namespace {

QVector<QVariant> valores(const ui::Registro& r)
{
    QVector<QVariant> v;
    for (int i = 0; i < r.itemCount(); ++i)
        v << r.item(i)->value();
    return v;
}

double numero(const ui::Registro& r, int item)
{
    const ui::Item* i = r.item(item);
    return i ? i->value().toDouble() : 0;
}

}  // namespace

void FrmAuditoria::OpTViajes_Click()
{
    cambiarVista(Vista::Viajes);
}

void FrmAuditoria::OptCargas_Click()
{
    cambiarVista(Vista::Cargas);
}

void FrmAuditoria::OptDescargas_Click()
{
    cambiarVista(Vista::Descargas);
}

void FrmAuditoria::cambiarVista(Vista v)
{
    Modo_Carga.clear();
    Id_Rodeo_Filtro.reset();
    GroupBox2->setTitle(v == Vista::Cargas ? QStringLiteral("Por Alimento") : QStringLiteral("Por Rodeo"));
    if (v == Vista::Cargas)
        Cargar_Alimentos();
    else
        Cargar_Rodeos();
    Cargar_ReceFil();
    Cargar_TurFil();
    Cargar_EsceFil();
    Cargar_Operarios();
    // The loads view has no shift filter; the unloads view keeps the list as it was.
    if (v != Vista::Descargas)
        CmbTur->setEnabled(v == Vista::Viajes);
    mostrarVista(v);
    Grupo_Totales = kSinAgrupar;
    cmdEliminar->setVisible(v == Vista::Viajes);
    llenarAgrupado();
}

void FrmAuditoria::Report_ColumnOrderChanged(ui::Columna* columna, int motivo)
{
    if (motivo != ui::ReportGrid::kAgregadaAlAgrupamiento)
        return;
    if (Grupo_Totales == 0) {
        dialogs().message(
            QStringLiteral("Una vez agrupado por viaje no puede calcular los importes totales por otra columna"), {},
            MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    Grupo_Totales = columna->itemIndex();
    // The totals of an earlier grouping go; the new ones come once the grid has settled.
    const int etiqueta = itemEtiqueta(vista(), Grupo_Totales == 0);
    for (int i = Report->records().count() - 1; i >= 0; --i) {
        const ui::Item* item = Report->records().at(i)->item(etiqueta);
        if (item && item->value() == kTotalGrupal)
            Report->records().removeAt(i);
    }
    Report->populate();
    T1->start();
}

void FrmAuditoria::T1_Timer()
{
    T1->stop();
    Report->populate();
    if (Report->groupOrder().isEmpty())
        return;
    const bool porViaje = Grupo_Totales == 0;
    QVector<TotalGrupo> grupos;
    for (const std::shared_ptr<ui::Fila>& fila : Report->rows())
        if (fila->isGroupRow() && !fila->parentRow())
            totalizar(fila.get(), porViaje, grupos);
    Report->populate();
    const ui::Columna* interior = Report->groupOrder().last();
    const DatosGrafico grafico =
        interior->itemIndex() == col_viajes::Fecha
            ? graficoPorDia(DTdesde->date(), DThasta->date(), vista(), totalesPorDia(grupos), filtrosGrafico())
            : graficoPorGrupo(vista(), interior->caption(), grupos, filtrosGrafico());
    Chart->Dibujar_Grafico(grafico);
}

// Adds the total of every innermost group under `fila` that has none yet, and the
// figures of each new total to `grupos`, labelled with the group's value.
void FrmAuditoria::totalizar(ui::Fila* fila, bool porViaje, QVector<TotalGrupo>& grupos)
{
    const QVector<ui::Fila*> hijas = fila->childRows();
    if (!hijas.isEmpty() && hijas.first()->isGroupRow()) {
        for (ui::Fila* hija : hijas)
            totalizar(hija, porViaje, grupos);
        return;
    }
    const Vista v = vista();
    const ItemsTotal items = itemsTotal(v);
    const int etiqueta = itemEtiqueta(v, porViaje);
    const ui::Columna* columna = fila->groupColumn();
    SumaGrupo suma;
    QVector<QVariant> ultima;
    TotalGrupo grupo;
    for (const ui::Fila* hija : hijas) {
        const ui::Registro* r = hija->record();
        if (!r || r->parent())
            continue;
        if (r->item(etiqueta) && r->item(etiqueta)->value() == kTotalGrupal)
            return;  // the group has its total already
        if (const ui::Item* valor = r->item(columna->itemIndex()); suma.filas == 0 && valor) {
            grupo.etiqueta = valor->text();
            grupo.fecha = valor->value().toDate();
        }
        suma.prescriptos += numero(*r, items.prescriptos);
        suma.sugeridos += numero(*r, items.sugeridos);
        suma.reales += numero(*r, items.reales);
        if (items.cabezas >= 0)
            suma.cabezas += qRound64(numero(*r, items.cabezas));
        ++suma.filas;
        ultima = valores(*r);
    }
    if (suma.filas == 0)
        return;
    ui::Registro* total = Report->records().add();
    const FilaAuditoria celdas = filaTotal(v, suma, ultima, porViaje);
    escribirFila(*total, celdas);
    for (int i = 0; i < total->itemCount(); ++i) {
        total->item(i)->setBold(true);
        total->item(i)->setForeColor(0);
    }
    // The copies only file the total into its group: they show nothing, on the
    // screen or on paper, and the label may run on over them.
    for (const int i : items.copiados)
        total->item(i)->setCaption({});
    grupo.prescriptos = celdas[items.prescriptos].valor.toDouble();
    grupo.segundo = celdas[items.sugeridos].valor.toDouble();
    grupo.tercero = celdas[items.reales].valor.toDouble();
    grupos.append(grupo);
}

}  // namespace forrax::audit
