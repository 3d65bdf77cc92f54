/*
 * Copies cells into a record by position; items beyond the last cell stay as they are.
 */
#include "stock/CeldasGrilla.h"

#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"

namespace forrax::stock {

void escribirCeldas(ui::Registro& registro, const QVector<Celda>& celdas)
{
    for (int i = 0; i < celdas.size(); ++i) {
        ui::Item* item = i < registro.itemCount() ? registro.item(i) : registro.addItem();
        item->setValue(celdas[i].valor);
        item->setCaption(celdas[i].texto);
        // Without a colour of its own, the cell leaves the item's unchanged.
        if (celdas[i].color)
            item->setForeColor(*celdas[i].color);
    }
}

}  // namespace forrax::stock
