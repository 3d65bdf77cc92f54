/*
 * Records a feed's price for a day and makes it the current one, leaving at most one row per feed
 * and day. The price saved last becomes current even when its date is older than others.
 */
#include "core/Guardar_Precio_Alimento.h"

#include "core/Redondeo.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::core {

namespace {
constexpr int kUnidadKilogramo = 3;
}

void Guardar_Precio_Alimento(db::Conexion& conexion, qint64 idAlimento, double precio, const QDate& fecha)
{
    // The current row first, so that the comparison is made with it whatever order
    // the engine keeps the rows in.
    const db::Recordset actual = conexion.query(
        QStringLiteral("SELECT fecha, precio FROM precio_x_alimento WHERE id_ali = ? "
                       "ORDER BY CASE WHEN vigente <> 0 THEN 0 ELSE 1 END, fecha DESC, id_pre DESC"),
        {idAlimento});
    // An equal price on the same day writes nothing; 12.3451 and 12.345 count as equal at three
    // decimals.
    if (!actual.empty() && db::comoFecha(actual[0]) == fecha &&
        redondear(db::comoNumero(actual[1]), 3) == redondear(precio, 3))
        return;

    // The three changes belong together: stopped after the first, the feed would have no current
    // price.
    db::Transaccion transaccion(conexion);
    conexion.execute(QStringLiteral("UPDATE precio_x_alimento SET vigente = 0 WHERE id_ali = ? AND vigente <> 0"),
                     {idAlimento});
    // Clears that day's row so the new price replaces it.
    conexion.execute(QStringLiteral("DELETE FROM precio_x_alimento WHERE id_ali = ? AND fecha = ?"), {idAlimento, fecha});
    db::NuevaFila fila = conexion.newRow(QStringLiteral("precio_x_alimento"));
    // Columns go by position, so these numbers depend on the table's column order.
    fila.set(0, idAlimento);
    fila.set(1, fecha);
    fila.set(2, kUnidadKilogramo);
    fila.set(3, precio);
    fila.set(4, -1);
    fila.insert();
    transaccion.commit();
}

}  // namespace forrax::core
