#pragma once

#include <QByteArray>
#include <QString>

namespace forrax::files {

// Archive files ".ZL": the content compressed with zlib (gzip form, whose checksum
// tells a damaged file). Both throw AppError on failure.
void escribirZL(const QString& path, const QByteArray& contenido);
QByteArray leerZL(const QString& path);

}  // namespace forrax::files
