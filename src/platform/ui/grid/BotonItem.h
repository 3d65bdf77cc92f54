#pragma once

#include <Qt>

namespace forrax::ui {

// A push button inside a cell. It works in any column, editable or not.
struct BotonItem {
    int iconoNormal = 0;    // icon numbers in the grid's icon list
    int iconoApretado = 0;
    int ancho = 22;         // pixels; 0 for the default
    Qt::Alignment alineacion = Qt::AlignRight;
};

}  // namespace forrax::ui
