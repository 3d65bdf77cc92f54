#pragma once

#include <QString>
#include <QVector>

#include "feeds/ComposicionConcentrado.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::feeds {

// What the composition grid does with its rows, in the order they are shown. Every
// change that adds, removes or moves a row numbers the rows 1..n again in that order.

// The rows of a new concentrate: one blank row.
QVector<FilaDetalle> composicionNueva();

enum class EleccionAlimento {
    Elegida,     // the row holds the feed, priced
    Repetida,    // another row holds it already: the row was emptied
    Inexistente  // no such feed (or it was renamed meanwhile): the row holds the chosen entry only
};

// The user chose the list entry `nombre`, whose id is `idAlimento`, in a row. The row is
// priced by preciarFila: a price that fails keeps the row's former one and joins `fallas`.
EleccionAlimento elegirAlimento(db::Conexion& conexion, QVector<FilaDetalle>& filas, int fila, qint64 idAlimento,
                                const QString& nombre, QVector<AppError>& fallas);

// Removes a row. When it carried no Kg MS the remaining proportions follow the dry matter.
// Removing the last row leaves a blank one.
void quitarFila(QVector<FilaDetalle>& filas, int fila);
// A blank row right below the row.
void insertarFilaDebajo(QVector<FilaDetalle>& filas, int fila);
// Moves a row one place up or down; at the ends nothing changes. Gives the row's new place.
int subirFila(QVector<FilaDetalle>& filas, int fila);
int bajarFila(QVector<FilaDetalle>& filas, int fila);

}  // namespace forrax::feeds
