#pragma once

#include <QString>
#include <QVector>

namespace forrax::print {
class ImpresionHoja;
}  // namespace forrax::print

namespace forrax::util {

class clsTablePrintL;

// Texts that a printout never cuts, because a part of one reads as another value:
// numbers and dates ("364,028", "-1.234,50", "01/02/2024", "12:30", "25 %").
bool textoEntero(const QString& texto);

// The width, in twips, that a filled table needs at its fonts so that its numbers and
// dates print whole and its other texts break only between words.
double anchoMinimo(const clsTablePrintL& tabla, const print::ImpresionHoja& hoja);

// Fits a filled table to a width on the surface, the columns in proportion to
// `proporciones`: the table takes the whole width when `llenar` is set, otherwise
// its proportions as widths in twips, never wider than `ancho`. When the width
// holds every text on one line, every column gets at least that. Otherwise numbers
// and dates stay whole and other texts take as many lines as their words need: a
// column that needs more room takes it from the others, and when the page cannot
// give it every font shrinks by half points (not below 4 points). Nothing is cut.
// Rows merged across the table are left as they are.
void ajustarTabla(
    clsTablePrintL& tabla, const QVector<double>& proporciones, double ancho, bool llenar, const print::ImpresionHoja& hoja);

}  // namespace forrax::util
