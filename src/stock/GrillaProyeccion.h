#pragma once

#include <QString>
#include <QVector>

#include "platform/db/Recordset.h"
#include "stock/Celda.h"
#include "stock/ProyeccionStock.h"

namespace forrax::stock {

// How the projection window's grids show their rows.

// The columns of the projection grid, by item.
namespace col_proyeccion {
inline constexpr int Id = 0;
inline constexpr int Alimento = 1;
inline constexpr int Consumo = 2;
inline constexpr int StockActual = 3;
inline constexpr int ConsumoProyectado = 4;
inline constexpr int StockProyectado = 5;
inline constexpr int EnElTiempo = 6;
inline constexpr int StockMs = 7;
inline constexpr int Quitar = 8;
inline constexpr int Insertar = 9;
inline constexpr int Cantidad = 10;
}  // namespace col_proyeccion

struct ColumnaProyeccion {
    int item = 0;
    QString caption{};
    int ancho = 0;
    bool redimensionable = true;
    bool editable = false;
    bool derecha = false;
    bool visible = true;
};
QVector<ColumnaProyeccion> columnasProyeccion();

QVector<Celda> celdasProyeccion(const FilaProyeccion& fila);

// A consumption in the form its cell shows: whole kilograms as loaded, two decimals once typed.
QString textoConsumo(double consumo, bool tecleado);
// The footers of the consumption columns.
QString pieTotal(double kilos);

// The projection as the workbook receives it: one record a row, the texts the cells show.
db::Recordset tablaExportacion(const QVector<FilaProyeccion>& filas);

}  // namespace forrax::stock
