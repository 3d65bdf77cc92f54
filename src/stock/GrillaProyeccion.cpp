/*
 * Prepares the stock projection for its grid and for export. celdasProyeccion is the single place
 * where a row becomes text, and tablaExportacion reuses it, so the exported figures match those on
 * screen. Values that a row lacks become empty cells.
 */
#include "stock/GrillaProyeccion.h"

#include "core/Formato.h"
#include "core/FormatoTipos.h"

namespace forrax::stock {

namespace {

QString kilos(double valor)
{
    return core::Format(valor, QStringLiteral("#,##0"));
}

}  // namespace

// The item numbers here are also the indexes into the cells built by celdasProyeccion, so the two
// must change together.
QVector<ColumnaProyeccion> columnasProyeccion()
{
    using namespace col_proyeccion;
    return {{Id, QStringLiteral("ID"), 18, false, true, false, false},
            {Alimento, QStringLiteral("Alimento"), 100, true, true},
            {Consumo, QStringLiteral("Consumo"), 60, true, true, true},
            {StockActual, QStringLiteral("Stock Actual"), 60, true, false, true},
            {ConsumoProyectado, QStringLiteral("Consumo Proyectado"), 60, true, false, true},
            {StockProyectado, QStringLiteral("Stock Proyectado"), 60, true, false, true},
            {EnElTiempo, QStringLiteral("En el Tiempo"), 60, true, false, true},
            {StockMs, QStringLiteral("Stock MS"), 60, true, false, true},
            {Quitar, QString(), 20, false},
            {Insertar, QString(), 20, false}};
}

// A typed consumption keeps two decimals and a calculated one is shown whole: 12.3 appears with
// decimals as 12.30 when typed, and as 12 otherwise.
QString textoConsumo(double consumo, bool tecleado)
{
    return core::Format(consumo, tecleado ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0"));
}

QString pieTotal(double kilos)
{
    return core::formatoKg(kilos);
}

QVector<Celda> celdasProyeccion(const FilaProyeccion& f)
{
    using namespace col_proyeccion;
    QVector<Celda> c(Cantidad);
    // Id 0 means that no feed is set, and the cell stays empty.
    if (f.id != 0)
        c[Id] = {f.id, QString::number(f.id)};
    c[Alimento] = {f.nombre, f.nombre};
    if (f.consumo)
        c[Consumo] = {*f.consumo, textoConsumo(*f.consumo, f.consumoTecleado)};
    if (f.stock)
        c[StockActual] = {*f.stock, kilos(*f.stock)};
    if (const auto& p = f.proyeccion) {
        // Has to come after the stock cell is filled, since that assignment replaces the whole
        // cell, colour included. A row with a projection but no stock gets the colour on an empty
        // cell.
        c[StockActual].color = p->colorStock;
        c[ConsumoProyectado] = {p->consumoProyectado, kilos(p->consumoProyectado)};
        c[StockProyectado] = {p->stockProyectado, kilos(p->stockProyectado), p->colorProyectado};
        c[EnElTiempo] = {p->textoDias, p->textoDias, p->colorDias};
    }
    if (f.ms.isValid())
        c[StockMs] = {f.ms, core::formatoNumero(f.ms.toDouble(), 2)};
    return c;
}

db::Recordset tablaExportacion(const QVector<FilaProyeccion>& filas)
{
    using namespace col_proyeccion;
    std::vector<QVariant> valores;
    // Five values a row, stored one row after another: two feeds give ten.
    valores.reserve(std::size_t(filas.size()) * 5);
    for (const FilaProyeccion& f : filas) {
        const QVector<Celda> c = celdasProyeccion(f);
        // This order must match the field names below, and it differs from the grid's, as
        // projected consumption comes before current stock.
        for (const int item : {Alimento, ConsumoProyectado, StockActual, StockProyectado, EnElTiempo})
            valores.push_back(c[item].texto);
    }
    return db::Recordset({QStringLiteral("Alimento"), QStringLiteral("Consumo_Proyectado"), QStringLiteral("Stock_Actual"),
                          QStringLiteral("Stock_Proyectado"), QStringLiteral("Stock_Para")},
                         std::move(valores));
}

}  // namespace forrax::stock
