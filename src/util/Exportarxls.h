#pragma once

#include <QString>

#include "platform/ui/grid/VistaGrilla.h"

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::util {

// Copies what a grid shows into a new workbook: the column captions in upper case
// on the first row, then one row per displayed row (a group row gives its caption in
// the first column), every column of the collection, hidden ones too. Numbers, dates
// and times are stored as such, read with the program's separators; other texts as
// texts.
//
// `archivo` is the name the user chose; the workbook is an .xlsx file, so a ".xls"
// ending becomes ".xlsx" and a name without that ending gets ".xlsx" added, and
// `archivo` is set to the name written. A file already there is replaced (the save
// dialog has asked). A failure goes up to the window that asked, leaving `archivo`,
// any earlier file untouched and no partial one.
void ExportarReport_Excel(QString& archivo, const ui::VistaGrilla& grilla);
// The same for what a grid lays out now (rows of collapsed groups and parents left out).
void ExportarReport_Excel(QString& archivo, const ui::ReportGrid& grilla);

// Asks where to write a workbook under "Seleccione la carpeta de destino", offering .xlsx
// files and proposing the name chosen last (kept in `ultimo`) or else `nombre` as an .xlsx
// name, where the dialogs start for the program's folder (the user's documents, as that
// folder holds the database). The name chosen, as the .xlsx file it will be; empty when
// the user changed their mind.
QString destinoExcel(QString& ultimo, const QString& nombre);

// The export button of a window: asks where to write the grid (destinoExcel), writes it
// and says where.
void exportarConDialogo(QString& ultimo, const QString& nombre, const ui::VistaGrilla& grilla);

}  // namespace forrax::util
