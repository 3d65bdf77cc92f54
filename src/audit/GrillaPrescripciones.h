#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include "audit/Prescripciones.h"

namespace forrax::audit {

// The columns of the sent prescriptions grid, by number.
namespace col_prescripciones {
inline constexpr int Id = 0;
inline constexpr int Fecha = 1;
inline constexpr int Hora = 2;
inline constexpr int PrecioLeche = 3;
inline constexpr int Seleccion = 4;  // the tick that chooses a prescription for the export
}  // namespace col_prescripciones

struct ColumnaPrescripciones {
    QString caption;
    int ancho = 0;
    bool derecha = false;
};

// The grid's six columns in order.
const QVector<ColumnaPrescripciones>& columnasPrescripciones();

// A row of the grid with the rows under it. A heading row has every cell bold on its
// background colour (Windows BGR); a plain row has none.
struct FilaPrescripciones {
    QVector<QVariant> celdas;
    quint32 fondo = 0;
    QVector<FilaPrescripciones> hijos;

    bool esEncabezado() const { return fondo != 0; }
};

// A prescription's row: its id, date, time and milk price, and under it its trips'
// heading and trips, each trip with its feeds, leftovers, unloads and operators, each
// group headed even when empty. Kilograms show in whole kilograms, shares with two
// decimals.
FilaPrescripciones filaPrescripcion(const PrescripcionEnviada& prescripcion);

}  // namespace forrax::audit
