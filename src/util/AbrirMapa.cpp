/*
 * Opens the web map at a recorded position through a replaceable opener function, or shows a
 * warning when the text holds no position.
 */
#include "util/AbrirMapa.h"

#include <QDesktopServices>

#include "core/ConfiguracionConexion.h"
#include "core/Globales.h"
#include "platform/base/Dialogs.h"
#include "util/PosicionGps.h"

namespace forrax::util {

std::function<void(const QUrl&)>& abrirDireccion()
{
    // Returned by reference from one static object, so an assignment replaces it for later calls.
    static std::function<void(const QUrl&)> abrir = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return abrir;
}

void abrirMapa(const QString& gps)
{
    if (!tienePosicion(gps)) {
        dialogs().message(QStringLiteral("No se registro la posicion satelital"), {}, MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    abrirDireccion()(urlPosicion(core::leerMapa(core::globales().carpeta), gps));
}

}  // namespace forrax::util
