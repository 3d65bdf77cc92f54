#pragma once

class QToolButton;
class QWidget;

namespace forrax::ui {

// The button beside a window's filter panel: a click folds the panel away, leaving its
// room to the result beside it, and the next one opens it again. Its arrow points the
// way the panel goes at the next click.
QToolButton* botonPlegar(QWidget* panel, QWidget* parent);

}  // namespace forrax::ui
