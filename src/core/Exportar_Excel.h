#pragma once

#include <QString>

namespace forrax::db {
class Recordset;
}

namespace forrax::core {

// Writes a result set into a new .xlsx workbook at `ruta` (replacing a file there),
// on the worksheet named `hoja`: the title in A1 and the second text in B1, or, with
// an empty title, "Consumo Totalizado " followed by the third text in B1; the field
// names in upper case on row 4; the rows from the result set's current row to its
// end from row 5 on, numbers and dates as such (the ISO date texts of the local
// database too). The columns are fitted to their contents. The result set is not
// moved. A workbook that cannot be written raises its error, for the window that
// exported to tell. The caller opens the file (Abrir_Archivo), which leaves the
// workbook in the user's hands.
void Exportar_Excel(const QString& ruta, const db::Recordset& tabla, const QString& hoja, const QString& titulo,
                    const QString& segundoTexto, const QString& tercerTexto);

}  // namespace forrax::core
