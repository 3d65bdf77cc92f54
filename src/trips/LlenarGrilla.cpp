/*
 * Turns column and row descriptions into the columns and records of a report grid. `armarColumnas`
 * comes first, since it empties the grid; `agregarViaje` is then called once per trip and appends.
 */
#include "trips/LlenarGrilla.h"

#include "platform/ui/grid/ReportGrid.h"

namespace forrax::trips {

void armarColumnas(ui::ReportGrid& grilla, const QVector<ColumnaViajes>& columnas)
{
    grilla.clearColumns();
    grilla.clearRecords();
    for (int i = 0; i < columnas.size(); ++i) {
        const ColumnaViajes& c = columnas[i];
        ui::Columna* columna = grilla.addColumn(i, c.caption, c.ancho);
        columna->setAlignment(c.derecha ? Qt::AlignRight : Qt::AlignLeft);
        columna->setEditable(c.editable);
        columna->setVisible(c.visible);
        columna->setFooterText(c.pie);
    }
}

namespace {

// Adds the row and then, by recursion, its children to any depth. `celdasColor` counts cells from
// the left and `derecha` holds cell positions, so both must stay within `f.celdas`.
ui::Registro* agregarFila(ui::ListaRegistros& lista, const FilaViaje& f)
{
    ui::Registro* r = lista.add();
    r->addItems(f.celdas);
    for (int i = 0; i < f.celdasColor; ++i) {
        r->item(i)->setBold(true);
        r->item(i)->setBackColor(f.color);
    }
    for (int i : f.derecha)
        r->item(i)->setAlignment(Qt::AlignRight);
    for (const FilaViaje& h : f.hijos)
        agregarFila(r->children(), h);
    return r;
}

}  // namespace

ui::Registro* agregarViaje(ui::ReportGrid& grilla, const ViajeEnGrilla& viaje)
{
    ui::Registro* r = agregarFila(grilla.records(), viaje.fila);
    // These children follow the ones `viaje.fila` may already bring in its own `hijos`, under the
    // same record.
    for (const FilaViaje& h : viaje.hijos)
        agregarFila(r->children(), h);
    return r;
}

}  // namespace forrax::trips
