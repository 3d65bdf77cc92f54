#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace forrax::files {

// Reads a text file: UTF-16 when it starts with its byte order mark, UTF-8 when it is
// valid UTF-8, otherwise Windows-1252, as the files of the old program were written.
// Throws AppError 53 when the file is missing and 75 when it is there but cannot be
// read, or holds NUL bytes (UTF-16 without its mark); all name the file.
QString leerTexto(const QString& path);
// Its lines, ended by CR LF, LF or a CR alone; a last empty line is no line.
QStringList leerLineas(const QString& path);

// Writes a text file in UTF-8, replacing it only once the new content is complete.
// `privado` keeps it readable by its owner alone (files that hold passwords).
void escribirTexto(const QString& path, const QString& text, bool privado = false);
void escribirLineas(const QString& path, const QStringList& lines, bool privado = false);

// A file written with exactly these bytes, replaced only once they are all written.
void escribirBytes(const QString& path, const QByteArray& bytes, bool privado = false);

// Text in the Windows-1252 code page of the old program's files; none when the text holds
// a character the code page has no place for.
std::optional<QByteArray> aWindows1252(const QString& text);

}  // namespace forrax::files
