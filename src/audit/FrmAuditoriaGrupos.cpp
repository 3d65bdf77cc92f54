#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>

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
#include "platform/ui/grid/TotalesGrilla.h"

namespace forrax::audit {

namespace {

QVector<QVariant> valores(const ui::Registro& r)
{
    QVector<QVariant> v;
    for (int i = 0; i < r.itemCount(); ++i)
        v << r.item(i)->value();
    return v;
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
    // The view's kilograms add up; the grid makes the totals once it has settled.
    const ItemsTotal items = itemsTotal(vista());
    ui::ReglasTotales reglas;
    reglas.marcas.resize(items.celdas);
    for (const int i : {items.prescriptos, items.sugeridos, items.reales, items.cabezas})
        if (i >= 0)
            reglas.marcas[i] = ui::Marca::Suma;
    reglas.escribir = [this](const ui::GrupoTotalizado& g, ui::Registro& total) { escribirTotal(g, total); };
    reglas.alAgrupar = false;
    Report->setTotals(std::move(reglas));
    Report->scheduleGroupTotals();
}

void FrmAuditoria::T1_Timer()
{
    const QVector<TotalGrupo> grupos = std::exchange(gruposTotalizados_, {});
    if (Report->groupOrder().isEmpty())
        return;
    const ui::Columna* interior = Report->groupOrder().last();
    const DatosGrafico grafico =
        interior->itemIndex() == col_viajes::Fecha
            ? graficoPorDia(DTdesde->date(), DThasta->date(), vista(), totalesPorDia(grupos), filtrosGrafico())
            : graficoPorGrupo(vista(), interior->caption(), grupos, filtrosGrafico());
    Chart->Dibujar_Grafico(grafico);
}

// The cells of a group's total from what its rows add up to, and its figures for the
// chart, labelled with the group's value.
void FrmAuditoria::escribirTotal(const ui::GrupoTotalizado& g, ui::Registro& total)
{
    const Vista v = vista();
    const ItemsTotal items = itemsTotal(v);
    SumaGrupo suma;
    suma.prescriptos = g.items[items.prescriptos].suma;
    suma.sugeridos = g.items[items.sugeridos].suma;
    suma.reales = g.items[items.reales].suma;
    if (items.cabezas >= 0)
        suma.cabezas = qRound64(g.items[items.cabezas].suma);
    suma.filas = g.filas;
    const FilaAuditoria celdas = filaTotal(v, suma, valores(*g.ultimo), Grupo_Totales == 0);
    escribirFila(total, celdas);
    // The copies only file the total into its group: they show nothing, on the
    // screen or on paper, and the label may run on over them.
    for (const int i : items.copiados)
        total.item(i)->setCaption({});
    TotalGrupo grupo;
    if (const ui::Item* valor = g.primero->item(g.grupo->groupColumn()->itemIndex())) {
        grupo.etiqueta = valor->text();
        grupo.fecha = valor->value().toDate();
    }
    grupo.prescriptos = celdas[items.prescriptos].valor.toDouble();
    grupo.segundo = celdas[items.sugeridos].valor.toDouble();
    grupo.tercero = celdas[items.reales].valor.toDouble();
    gruposTotalizados_.append(grupo);
}

}  // namespace forrax::audit
