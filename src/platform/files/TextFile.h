#pragma once

#include <QString>
#include <QStringList>

namespace forrax::files {

// Reads a text file: UTF-8 when it is valid UTF-8, otherwise Windows-1252, as the
// files of the old program were written. Throws AppError 53 when the file is missing
// and 75 when it is there but cannot be read; both name the file.
QString leerTexto(const QString& path);
QStringList leerLineas(const QString& path);

// Writes a text file in UTF-8, replacing it only once the new content is complete.
// `privado` keeps it readable by its owner alone (files that hold passwords).
void escribirTexto(const QString& path, const QString& text, bool privado = false);
void escribirLineas(const QString& path, const QStringList& lines, bool privado = false);

}  // namespace forrax::files
