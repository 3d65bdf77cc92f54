#pragma once

#include <QString>

#include "schema/Fase.h"

namespace forrax::core {
struct Globales;
}

namespace forrax::schema {

// What the program does when its main window closes: with a backup opened in
// place of the database, it closes the connection and deletes that copy; with the
// local database and automatic backups on, it makes the backup when it is due.
// Returns the backup made, "" when none was; its phases are announced to `fase`.
QString alCerrar(core::Globales& g, const Fase& fase = {});

}  // namespace forrax::schema
