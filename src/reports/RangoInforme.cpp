/*
 * Supplies a report's opening week and a check that a range holds trips.
 */
#include "reports/RangoInforme.h"

#include "platform/db/Conexion.h"
#include "shell/Barras.h"

namespace forrax::reports {

SemanaInicio rangoInicial(db::Conexion& conexion)
{
    return semanaInicio(shell::datosReales(conexion).Fecha_Datos_Reales);
}

bool hayViajes(db::Conexion& conexion, const QDate& desde, const QDate& hasta)
{
    // LIMIT 1 caps the count at 1; the exclusive next day keeps every hour of `hasta`.
    return conexion
        .scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT id FROM lectura_viajes WHERE fecha >= ? AND fecha < ? LIMIT 1) t"),
                {desde, hasta.addDays(1)})
        .toInt() > 0;
}

}  // namespace forrax::reports
