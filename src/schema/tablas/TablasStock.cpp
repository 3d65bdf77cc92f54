#include "schema/tablas/TablasStock.h"

#include "schema/tablas/Columnas.h"

namespace forrax::schema {

using namespace col;

void agregarTablasStock(std::vector<Tabla>& lista)
{
    // Written by position 0 to 10; a flag a writer leaves alone stays 0. The totals
    // are display texts.
    lista.push_back({QStringLiteral("Movimientos_Stock"),
                     {contador("id"), texto("Descripcion"), texto("N_Operacion"), fechaHora("Fecha"), siNo("Ingreso"),
                      siNo("Egreso"), siNo("Compra"), siNo("Produccion"), siNo("Recuento"), texto("TotKg"),
                      texto("TotPre")},
                     {QStringLiteral("id")},
                     {indice("ix_movimientos_stock_fecha", {"Fecha"})},
                     {}, 45});

    // A line has no id of its own; deleting a voucher deletes its lines.
    lista.push_back({QStringLiteral("detalle_Movimiento_Stock"),
                     {enteroLargo("id"), enteroLargo("Id_Alim"), moneda("Cantidad"), moneda("Precio_Uni"),
                      moneda("Total"), texto("Nombre")},
                     {},
                     {indice("ix_detalle_movimiento_stock_id", {"id"}),
                      indice("ix_detalle_movimiento_stock_id_alim", {"Id_Alim"})},
                     {foranea({"id"}, "Movimientos_Stock", {"id"}, "Relation1")},
                     46});

    // Lots are taken in increasing id order. No relation to the voucher: lots outlive
    // the vouchers that the purge deletes.
    lista.push_back({QStringLiteral("stock_compra"),
                     {contador("id"), enteroLargo("id_compra"), enteroLargo("id_alim"), doble("STK_AUX"),
                      fecha("FECHA_COMPRA"), doble("STK_FECHA"), doble("STOCK_COMPRA"), doble("restante"),
                      moneda("precio_uni")},
                     {QStringLiteral("id")},
                     {indice("ix_stock_compra_id_alim", {"id_alim"})},
                     {}, 0});
}

}  // namespace forrax::schema
