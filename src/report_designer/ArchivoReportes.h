#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

#include "report_designer/DefinicionReporte.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::report_designer {

// The report definition text file, read and written by installations old and new alike:
// Windows-1252 text, lines ended by CR LF, an empty first line and no line end after the
// last value. For each report: "Reporte: " name, "Icono: " number, then for each stored
// option "Opcion: ", "Nombre: ", "Sql: " and, for each filter slot in use, "F<slot from 0>"
// with " Nom: ", " Tipo: ", " Remp: ", " Sql: ". Values go as stored, the line breaks of the
// SQL texts included; a replacement text, read by its place, goes on one line with its line
// ends as LF.
// Drill-down queries, grouping, charts and totals do not travel in it.

// The file's text for these reports, in their order.
QString textoArchivoReportes(const std::vector<DefinicionReporte>& reportes);
// The reports a file's text holds, each a top-level report with its three options stored;
// filters take slots 1, 2, 3… in the order of the file. A text that does not follow the
// layout raises an error whose description names the line.
std::vector<DefinicionReporte> reportesDelTexto(const QString& texto);

// Writes the reports of these ids, in this order, into the file, replacing it; an id no
// longer stored is passed over, and no id gives an empty file. A report the reading would
// not give back (a name, an option name or a filter's name or type on several lines, a line
// of an SQL text or a filter's name holding a key the reading looks for, a character the
// file's code page cannot hold) raises an error naming it and why, and no file is written.
void exportarReportes(db::Conexion& conexion, const std::vector<qint64>& ids, const QString& archivo);
// Stores every report of the file as a new top-level report, all of them or, when the file
// cannot be read or stored whole, none; returns their new ids in the order of the file.
std::vector<qint64> importarReportes(db::Conexion& conexion, const QString& archivo);

}  // namespace forrax::report_designer
