#include "exchange/ImportacionAutomatica.h"

#include <QDateTime>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::exchange {

ReservaViajesAutomaticos& reservaViajesAutomaticos()
{
    static ReservaViajesAutomaticos reserva;
    return reserva;
}

bool importacionPendiente(db::Conexion& conexion, const QDate& hoy)
{
    return conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM Importaciones_Automaticas WHERE Fecha = ?"), {hoy})
               .toInt() == 0;
}

bool importarUnaVezPorDia(db::Conexion& conexion, const QDate& hoy, const QString& puesto,
                          const ReservaViajesAutomaticos& reservar)
{
    if (!reservar || !importacionPendiente(conexion, hoy))
        return false;
    db::Transaccion transaccion(conexion);
    try {
        // On the server a second workstation waits here until the first one ends;
        // then the key refuses its claim.
        db::NuevaFila reclamo = conexion.newRow(QStringLiteral("Importaciones_Automaticas"));
        reclamo.set(QStringLiteral("Fecha"), hoy);
        reclamo.set(QStringLiteral("Puesto"), puesto);
        reclamo.set(QStringLiteral("Momento"), QDateTime::currentDateTime());
        reclamo.insert();
    } catch (const AppError& e) {
        if (e.kind() == DbErrorKind::Constraint)
            return false;
        throw;
    }
    reservar(conexion);
    transaccion.commit();
    return true;
}

}  // namespace forrax::exchange
