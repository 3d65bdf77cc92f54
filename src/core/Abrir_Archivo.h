#pragma once

#include <QString>

namespace forrax::core {

// Opens a file with the desktop's application for its kind (a workbook with the
// spreadsheet). Returns false after telling the user when it cannot.
bool Abrir_Archivo(const QString& ruta);

}  // namespace forrax::core
