/*
 * Writes a byte array to a gzip file and reads one back whole through zlib. Each function opens
 * and closes its own handle, and no state is shared between calls. Failures, including those zlib
 * reports only on closing, become an AppError naming the path.
 */
#include "platform/files/ArchivoZL.h"

#include <zlib.h>

#include <QFile>

#include "platform/base/AppError.h"

namespace forrax::files {

namespace {

[[noreturn]] void raise(const QString& texto)
{
    throw AppError(75, texto);
}

}  // namespace

void escribirZL(const QString& path, const QByteArray& contenido)
{
    gzFile out = gzopen(QFile::encodeName(path).constData(), "wb9");
    if (!out)
        raise(QStringLiteral("No se puede crear el archivo \"%1\".").arg(path));
    qsizetype written = 0;
    while (written < contenido.size()) {
        // gzwrite takes an unsigned length and returns an int; pieces of at most 1 MiB fit both,
        // so 2.5 MiB go as 1, 1 and 0.5 MiB.
        const unsigned chunk = unsigned(std::min<qsizetype>(contenido.size() - written, 1 << 20));
        if (gzwrite(out, contenido.constData() + written, chunk) != int(chunk)) {
            gzclose(out);
            raise(QStringLiteral("No se puede escribir el archivo \"%1\".").arg(path));
        }
        written += chunk;
    }
    // Closing flushes what zlib still buffers, so a full disk may show only here.
    if (gzclose(out) != Z_OK)
        raise(QStringLiteral("No se puede escribir el archivo \"%1\".").arg(path));
}

QByteArray leerZL(const QString& path)
{
    gzFile in = gzopen(QFile::encodeName(path).constData(), "rb");
    if (!in)
        raise(QStringLiteral("No se puede leer el archivo \"%1\".").arg(path));
    QByteArray contenido;
    char buffer[1 << 16];
    int read;
    while ((read = gzread(in, buffer, sizeof buffer)) > 0)
        contenido.append(buffer, read);
    int code = Z_OK;
    if (read < 0)
        gzerror(in, &code);
    // A gzip file that ends early reads as data without a complete trailer.
    const bool truncated = gzclose(in) != Z_OK;
    if (read < 0 || truncated)
        raise(QStringLiteral("El archivo \"%1\" está dañado.").arg(path));
    return contenido;
}

}  // namespace forrax::files
