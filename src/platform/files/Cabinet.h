#pragma once

#include <QString>
#include <QStringList>

namespace forrax::files {

// Packs one file into a new cabinet (".cab") file under the given name, compressed and
// readable by its owner only. Throws AppError when it cannot be written.
void empaquetarCab(const QString& cab, const QString& archivo, const QString& nombreEnCab);

// The names of the files a cabinet holds; throws AppError when it is not a cabinet.
QStringList contenidoCab(const QString& cab);

// Extracts every file of a cabinet into the folder (created when missing).
void extraerCab(const QString& cab, const QString& carpeta);

}  // namespace forrax::files
