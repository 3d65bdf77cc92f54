#pragma once

#include <QString>

namespace forrax::files {

// The program's folder: settings files, the local database, the logo and backups.
// $FORRAX_HOME when set, otherwise the user's application data folder; created when missing,
// readable by its owner alone. No file dialog starts in it.
QString carpetaDatos();
// A file of the program's folder.
QString rutaDatos(const QString& fileName);

}  // namespace forrax::files
