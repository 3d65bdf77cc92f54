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
    // Some programs save as UTF-16: with its byte order mark it reads as such; without
    // one its NUL bytes would come through as text, so it is refused by name.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        QString text = utf16(bytes.mid(2));
        if (!utf16.hasError())
            return text;
    }
    if (bytes.contains('\0'))
        throw AppError(AppError::kFileAccess,
                       QStringLiteral("El archivo \"%1\" está escrito en UTF-16 sin marca de orden de bytes (o no es un "
                                      "texto); guárdelo como UTF-8 o ANSI.")
                           .arg(path));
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
    // Lines end with CR LF, LF, or a CR alone (as old Mac programs write them).
    QString text = leerTexto(path);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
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
