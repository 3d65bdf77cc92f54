#pragma once

#include <QDate>
#include <QString>
#include <QVector>

#include "production/ImportacionCsv.h"
#include "production/Reparto.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::production {

// What the import of a file chosen by hand did: the milkings stored, or why none was.
struct ResultadoImportacion {
    QVector<qint64> ordenes {};
    QString aviso {}; // empty when something was stored
    QString tituloAviso {};
    // The groups no herd takes, left out, with what they held in the rows stored.
    QVector<Grupo> sinRodeo {};
};

// Imports the milkings of the workbook's sheet "FORRAX" (letter case ignored): row 3 holds
// the groups' codes from column 2 to 100, a code's column the heads and the next one the
// litres; column 1 the milking's day from row 4 down to the first empty cell, rows below
// 65000. Each row dated after the latest stored milking that has lines becomes a milking of
// `usuario` ("Archivo Excel"), with a line per herd with import codes; older rows are left
// out, so that a workbook imported again stores nothing twice. All rows are stored in one
// transaction: a cell that is no date or no number, or a day after `hoy`, raises
// ArchivoInvalido naming the file and the row, and stores nothing. A group no herd takes
// is left out and told (sinRodeo).
ResultadoImportacion LeerDatos_Exel(db::Conexion& conexion, const QString& ruta, const QString& usuario, const QDate& hoy);

// The file chosen in the import panel, read as a workbook or as an export in the layout
// of the settings (LeerDatos_CSV).
enum class ArchivoElegido { Exportacion, Excel };
ResultadoImportacion importarArchivoElegido(db::Conexion& conexion, const QString& ruta, ArchivoElegido tipo,
    const AjustesExportacion& ajustes, const QString& usuario, const QDate& hoy);

} // namespace forrax::production
