/*
 * Works out the next desktop trip id from those stored: with -3 and -7 present it gives -8.
 */
#include "exchange/ViajesEscritorio.h"

#include "platform/db/Conexion.h"

namespace forrax::exchange {

qint64 proximoIdViajeEscritorio(db::Conexion& conexion)
{
    const QVariant menor = conexion.scalar(QStringLiteral("SELECT MIN(id) FROM lectura_viajes WHERE id < 0"));
    return menor.isNull() ? -1 : menor.toLongLong() - 1;
}

}  // namespace forrax::exchange
