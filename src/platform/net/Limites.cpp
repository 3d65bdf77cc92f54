/*
 * Puts bounds in bytes and milliseconds into words, the unit chosen by size.
 */
#include "platform/net/Limites.h"

namespace forrax::net {

QString textoTamano(qint64 bytes)
{
    constexpr qint64 kMega = 1024 * 1024;
    // Whole division drops the rest: 1572864 bytes read "1 MB".
    return bytes >= kMega ? QStringLiteral("%1 MB").arg(bytes / kMega) : QStringLiteral("%1 bytes").arg(bytes);
}

QString textoDuracion(int ms)
{
    constexpr int kMinuto = 60 * 1000;
    // 90000 ms read "1 minutos"; below a minute the fraction stays.
    return ms >= kMinuto ? QStringLiteral("%1 minutos").arg(ms / kMinuto)
                         : QStringLiteral("%1 segundos").arg(QString::number(ms / 1000.0));
}

}  // namespace forrax::net
