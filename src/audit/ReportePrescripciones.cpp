/*
 * Lays out the prescriptions grid and adds a prescription to it as a tree of records. Cells are
 * appended in the order of `celdas`, which therefore has to follow the column order.
 */
#include "audit/ReportePrescripciones.h"

#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::audit {

void columnasPrescripcionesEn(ui::ReportGrid& grilla)
{
    // Clearing first lets the columns be set up again on a grid that already has some.
    grilla.clearColumns();
    const QVector<ColumnaPrescripciones>& columnas = columnasPrescripciones();
    for (int i = 0; i < columnas.size(); ++i) {
        ui::Columna* c = grilla.addColumn(i, columnas[i].caption, columnas[i].ancho);
        c->setAlignment(columnas[i].derecha ? Qt::AlignRight : Qt::AlignLeft);
        c->setEditable(i == col_prescripciones::Seleccion);
        // Replaces the left or right alignment given above; this is also the only column the user
        // can edit.
        if (i == col_prescripciones::Seleccion)
            c->setAlignment(Qt::AlignCenter);
    }
    grilla.setTreeColumn(grilla.column(col_prescripciones::Id));
}

ui::Registro* agregarPrescripcion(ui::ListaRegistros& lista, const FilaPrescripciones& fila)
{
    ui::Registro* r = lista.add();
    for (const QVariant& celda : fila.celdas) {
        ui::Item* item = r->addItem(celda);
        if (fila.esEncabezado()) {
            item->setBold(true);
            item->setBackColor(fila.fondo);
        }
    }
    // Each child goes into the child list of the record just added, so the records nest as deeply
    // as `hijos` does. Only the top record is returned.
    for (const FilaPrescripciones& hijo : fila.hijos)
        agregarPrescripcion(r->children(), hijo);
    return r;
}

}  // namespace forrax::audit
