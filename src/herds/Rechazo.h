#pragma once

#include <QString>

namespace forrax::herds {

// A value typed into a cell that the cell refuses, with the message that says why; no
// message for a text that is no number at all, which the number filter's message tells.
struct Rechazo {
    QString mensaje{};
};
// A bunk reading's kilograms or share typed below 0.
inline constexpr const char* kLecturaNegativa = "La lectura de comederos no puede ser negativa";

}  // namespace forrax::herds
