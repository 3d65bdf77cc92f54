#pragma once

class QDateEdit;
class QWidget;

namespace forrax::ui {

// A date box as every window shows one: day, month and year, with its calendar.
QDateEdit* nuevaFecha(QWidget* parent);

}  // namespace forrax::ui
