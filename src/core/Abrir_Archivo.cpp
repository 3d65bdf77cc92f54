/*
 * Hands an existing file to the desktop by its absolute path, and shows one and the same message
 * when the path is missing, is a folder or cannot be opened.
 */
#include "core/Abrir_Archivo.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "platform/base/Dialogs.h"

namespace forrax::core {

bool Abrir_Archivo(const QString& ruta)
{
    const QFileInfo archivo(ruta);
    if (archivo.isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(archivo.absoluteFilePath())))
        return true;
    dialogs().message(QStringLiteral("No se puede abrir el archivo \"%1\".").arg(ruta), QStringLiteral("Error"),
                      MsgIcon::Critical);
    return false;
}

}  // namespace forrax::core
