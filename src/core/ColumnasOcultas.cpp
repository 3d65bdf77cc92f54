/*
 * Reads and writes a list of hidden column captions as plain text lines.
 */
#include "core/ColumnasOcultas.h"

#include <QFileInfo>

#include "platform/files/TextFile.h"

namespace forrax::core {

QStringList leerColumnasOcultas(const QString& archivo)
{
    if (!QFileInfo::exists(archivo)) {
        files::escribirTexto(archivo, QString());
        return {};
    }
    return files::leerLineas(archivo);
}

void guardarColumnasOcultas(const QString& archivo, const QStringList& ocultas)
{
    QString texto;
    // Each caption, the last included, ends its line, so an empty list writes an empty text.
    for (const QString& caption : ocultas)
        texto += caption + QStringLiteral("\r\n");
    files::escribirTexto(archivo, texto);
}

}  // namespace forrax::core
