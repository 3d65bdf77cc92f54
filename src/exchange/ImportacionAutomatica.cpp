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

bool importarUnaVezPorDia(db::Conexion& conexion, const QDate& hoy, const QString& puesto,
                          const ReservaViajesAutomaticos& reservar)
{
    if (!reservar)
        return false;
    db::Transaccion transaccion(conexion);
    try {
        // The key decides: a day claimed already refuses the row. On the server a second
        // workstation that starts meanwhile waits here until the first one ends.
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
