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
// cells ("#,##0.00 Kg", "$ #,##0.00", "$ #,##0.00"); a cell that is no number adds 0.
struct PiesVale {
    QString kg;
    QString precios;
    QString importe;
};
PiesVale totalizar(const QVector<QStringList>& lineas);
// The same footers of sums already made.
PiesVale pies(double kg, double precios, double importe);

}  // namespace forrax::stock
