/*
 * Keeps the custom background as one file in the program's folder, replaced by copying and dropped
 * by deleting. The picture's bytes are not converted, whatever its format.
 */
#include "shell/Fondo.h"

#include <QDir>
#include <QFile>

#include "platform/base/AppError.h"

namespace forrax::shell {

QString rutaLogo(const QString& carpeta)
{
    return QDir(carpeta).filePath(QStringLiteral("logo.bmp"));
}

void Copiar_Logo(const QString& origen, const QString& carpeta)
{
    const QString destino = rutaLogo(carpeta);
    if (QFile(origen).fileName() == destino)
        return;
    if (!QFile::exists(origen))
        throw AppError(AppError::kFileNotFound, QStringLiteral("No se encontró la imagen \"%1\".").arg(origen));
    // The copy lands beside the old logo first, so a failed copy leaves that logo untouched.
    // QFile::copy does not overwrite, hence the removal of a leftover.
    const QString temporal = destino + QStringLiteral(".nuevo");
    QFile::remove(temporal);
    if (!QFile::copy(origen, temporal))
        throw AppError(AppError::kFileAccess, QStringLiteral("No se pudo copiar la imagen \"%1\".").arg(origen));
    QFile::remove(destino);
    if (!QFile::rename(temporal, destino)) {
        QFile::remove(temporal);
        throw AppError(70, QStringLiteral("Permiso denegado al reemplazar \"%1\".").arg(destino));
    }
}

void Restaurar_Fondo(const QString& carpeta)
{
    QFile::remove(rutaLogo(carpeta));
}

}  // namespace forrax::shell
