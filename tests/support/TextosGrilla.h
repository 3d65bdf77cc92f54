#pragma once

#include <QStringList>

namespace forrax::ui {
class ReportGrid;
}  // namespace forrax::ui

namespace forrax::test {

// The captions of the grid's columns, in column order.
QStringList titulosDeColumnas(const ui::ReportGrid& grilla);
// The footer texts of the grid's columns, in column order.
QStringList piesDeColumnas(const ui::ReportGrid& grilla);

}  // namespace forrax::test
