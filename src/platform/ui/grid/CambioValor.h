#pragma once

#include <QVariant>

namespace forrax::ui {

// What a value-changing handler may do to an edit: rewrite the value the cell will
// take, or refuse it so that the cell keeps its former value.
struct CambioValor {
    QVariant newValue;
    bool cancel = false;
};

}  // namespace forrax::ui
