#pragma once

#include <QString>

#include "schema/Fase.h"

namespace forrax::core {
struct Globales;
}

namespace forrax::schema {

// Switches the program's connection to the database of a backup, extracted
// beside the live one; the live database stays as it is. A backup of a newer
// program is refused (VersionPosterior), an older one is upgraded, and the company
// settings are read from it. On failure the program stays on the database it was
// using. Returns the database now in use. An upgrade is announced to `fase`.
QString abrirBackup(core::Globales& g, const QString& cab, const Fase& fase = {});

// Goes back to the live database, deletes the extracted backup in use and reads
// the live company settings again.
void salirDelBackup(core::Globales& g);

}  // namespace forrax::schema
