#pragma once

#include <QFont>
#include <QPixmap>
#include <QVector>

#include "platform/ui/grid/VistaGrilla.h"

namespace forrax::print {
class ImpresionHoja;
}  // namespace forrax::print

namespace forrax::util {

class clsTablePrintL;

// Fills a table printer from what a list or grid shows: one table column per shown
// column in header order (hidden columns and columns of buttons are left out), under
// its caption, with its alignment and width (15 twips per unit of width); one body row per displayed row, then the summary records, a
// group row as one cell across the row, check boxes as box characters; the footer
// row when the list has one. Every cell is printed in `fuente`, bold items in its
// bold form. `iconos` holds the small icon of each row (by row; may be empty): the
// icon goes at the left of the first column, whose texts are moved right by enough
// spaces to leave it room. The surface measures those spaces.
//
// With `anchoAjuste` above 0 the columns fill that width in proportion; otherwise,
// with `anchoPagina` above 0, they keep their own widths but take no more than that.
// Either way the table is fitted as ajustarTabla says: numbers, dates and header
// words print whole.
void Copiar_ListView_A_Tabla(clsTablePrintL& tabla, const ui::VistaGrilla& lista, const QFont& fuente,
                             double anchoAjuste, const QVector<QPixmap>& iconos, const print::ImpresionHoja& hoja,
                             double anchoPagina = 0);

}  // namespace forrax::util
