#include "platform/files/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/base/AppError.h"

namespace forrax::files {

namespace {

QString decodeWindows1252(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1252");
    if (decoder.isValid())
        return decoder(bytes);
    return QString::fromLatin1(bytes);
}

}  // namespace

std::optional<QByteArray> aWindows1252(const QString& text)
{
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

QString leerTexto(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!file.exists())
            throw AppError(AppError::kFileNotFound, QStringLiteral("No se encontró el archivo \"%1\".").arg(path));
        // A file that is there but cannot be read is not a missing one, which callers pass over.
        throw AppError(AppError::kFileAccess, QStringLiteral("No se puede leer el archivo \"%1\": %2").arg(path, file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = decodeWindows1252(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QStringList leerLineas(const QString& path)
{
    QStringList lines = leerTexto(path).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void escribirTexto(const QString& path, const QString& text, bool privado)
{
    escribirBytes(path, text.toUtf8(), privado);
}

void escribirBytes(const QString& path, const QByteArray& bytes, bool privado)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(AppError::kFileAccess, QStringLiteral("No se puede escribir el archivo \"%1\": %2").arg(path, file.errorString()));
    if (privado)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(bytes);
    if (!file.commit())
        throw AppError(AppError::kFileAccess, QStringLiteral("No se puede escribir el archivo \"%1\": %2").arg(path, file.errorString()));
}

void escribirLineas(const QString& path, const QStringList& lines, bool privado)
{
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    escribirTexto(path, text, privado);
}

}  // namespace forrax::files
