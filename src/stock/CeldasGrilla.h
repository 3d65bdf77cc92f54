#pragma once

#include <QVector>

#include "stock/Celda.h"

namespace forrax::ui {
class Registro;
}

namespace forrax::stock {

// Writes the cells into a record: the items it lacks are added, the ones it has rewritten.
void escribirCeldas(ui::Registro& registro, const QVector<Celda>& celdas);

}  // namespace forrax::stock
