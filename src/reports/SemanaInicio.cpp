/*
 * Derives the seven-day ranges that reports open on, tests a range for trips and words it for
 * titles. The week functions all end in semanaHasta, which fixes the length.
 */
#include "reports/SemanaInicio.h"

#include "core/Formato.h"
#include "exchange/Lecturas.h"
#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"

namespace forrax::reports {

SemanaInicio semanaInicio(const QDate& fechaDatosReales)
{
    const QDate base = fechaDatosReales.isValid() ? fechaDatosReales : QDate::currentDate();
    // The given date is the day after the last one shown; without a valid one the week ends
    // yesterday.
    return semanaHasta(base.addDays(-1));
}

SemanaInicio semanaHasta(const QDate& ultimoDia)
{
    const QDate fin = ultimoDia.isValid() ? ultimoDia : QDate::currentDate();
    // Both ends count, so the start is 1 - 7 = -6 days away: ending on the 14th, it begins on the
    // 8th.
    return {fin.addDays(1 - SemanaInicio::kDias), fin};
}

SemanaInicio semanaDeLosViajes(db::Conexion& conexion)
{
    return semanaHasta(exchange::ultimoDiaLeido(conexion));
}

bool hayViajes(db::Conexion& conexion, const QDate& desde, const QDate& hasta)
{
    return conexion.query(QStringLiteral("SELECT id FROM lectura_viajes WHERE fecha >= ? AND fecha < ? LIMIT 1"),
                          {desde, hasta.addDays(1)})
               .RecordCount() > 0;
}

QString textoSemana(const SemanaInicio& semana)
{
    return QStringLiteral("desde ") + core::formatoFecha(semana.desde) + QStringLiteral(" hasta ") +
           core::formatoFecha(semana.hasta);
}

}  // namespace forrax::reports
