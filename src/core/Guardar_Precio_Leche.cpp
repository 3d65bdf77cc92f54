#include "core/Guardar_Precio_Leche.h"

#include "platform/db/Conexion.h"

namespace forrax::core {

void Guardar_Precio_Leche(db::Conexion& conexion, double precio, const QDate& dia)
{
    // The server counts only the rows an update changes, so the day's row is looked for first.
    const bool existe =
        conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM Precio_Leche WHERE Fecha = ?"), {dia}).toInt() > 0;
    if (existe)
        conexion.execute(QStringLiteral("UPDATE Precio_Leche SET Precio = ? WHERE Fecha = ?"), {precio, dia});
    else
        conexion.execute(QStringLiteral("INSERT INTO Precio_Leche (Fecha, Precio) VALUES (?, ?)"), {dia, precio});
}

}  // namespace forrax::core
