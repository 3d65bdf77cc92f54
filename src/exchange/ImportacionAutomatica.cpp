#include "exchange/ImportacionAutomatica.h"

#include <QDateTime>

#include "exchange/ViajesAutomaticos.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::exchange {

bool importarUnaVezPorDia(db::Conexion& conexion, const QDate& hoy, const QString& puesto)
{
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
    reservarViajesAutomaticos(conexion, hoy);
    transaccion.commit();
    return true;
}

}  // namespace forrax::exchange
