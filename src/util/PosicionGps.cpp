/*
 * Tests a recorded GPS text and builds its map address; "-34.6,-58.4" becomes q=-34.6%2C-58.4,
 * replacing any query in mapa.
 */
#include "util/PosicionGps.h"

namespace forrax::util {

bool tienePosicion(const QString& gps)
{
    const QString texto = gps.trimmed();
    return !texto.isEmpty() && texto != QStringLiteral(",");
}

QUrl urlPosicion(const QString& mapa, const QString& gps)
{
    QUrl url(mapa);
    url.setQuery(QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(gps)), QUrl::StrictMode);
    return url;
}

}  // namespace forrax::util
