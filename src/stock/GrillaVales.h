#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "stock/Vales.h"

namespace forrax::stock {

// The columns of the voucher grid, by item. Every cell holds the text it shows.
namespace col_vale {
inline constexpr int Cantidad = 0;
inline constexpr int Descripcion = 1;
inline constexpr int PrecioUni = 2;
inline constexpr int PrecioTotal = 3;
inline constexpr int Quitar = 4;
inline constexpr int Insertar = 5;
inline constexpr int Id = 6;
inline constexpr int Total = 7;  // how many
}  // namespace col_vale

struct ColumnaVale {
    int item = 0;
    QString caption{};
    int ancho = 0;
    bool editable = false;
    bool derecha = true;
    bool visible = true;
};
const QVector<ColumnaVale>& columnasVale();

// The cells of a stored line: kilograms, price and amount "#,##0.00", and the feed's id.
QStringList celdasLinea(const LineaVale& linea);
// The line the cells of grid line `numero` (from 1) hold, for saving: a line without a
// feed, or whose kilograms, price or amount do not read as numbers, is refused with an
// error that names the line.
LineaVale lineaDesdeCeldas(const QStringList& celdas, int numero);

// The footers of the kilograms, unit price and amount columns: the sums of the lines'
// kilograms and amounts ("#,##0.00 Kg", "$ #,##0.00"), and under the unit prices the
// average price of a kilogram, the amount over the kilograms (empty without kilograms):
// a sum of unit prices means nothing. A cell that is no number adds 0.
struct PiesVale {
    QString kg;
    QString precio;
    QString importe;
};
PiesVale totalizar(const QVector<QStringList>& lineas);
// The same footers of sums already made.
PiesVale pies(double kg, double importe);

}  // namespace forrax::stock
