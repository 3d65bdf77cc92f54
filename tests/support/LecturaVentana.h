#pragma once

#include <QStringList>

class QWidget;

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::test {

// What a shown window shows cut: the text of a visible line edit (spin and date boxes
// included) or of a drop-down wider than its box, and the text of a grid cell that is
// no number (a name, a date, a time) wider than its column, and a grid's caption narrower
// than its text where the grid holds every caption whole. Each as "what: text needs N px,
// has M". Numbers are left to the grids' own rules: they may give way.
QStringList valoresCortados(const QWidget& ventana);

// The cells of a grid's column, numbers included, whose text is wider than the column.
QStringList celdasCortadas(const ui::ReportGrid& grilla, int columna);

// The grids, lists and charts of a shown window too small to be used: a chart under
// 360×220 px, a grid or list narrower than 160 px or showing fewer than four rows.
QStringList partesChicas(const QWidget& ventana);

// The rows a grid or list of `alto` pixels shows, its header aside.
int filasVisibles(const QWidget& vista);

}  // namespace forrax::test
