#pragma once

#include <functional>

#include <QString>

namespace forrax::test {

// Runs an action that opens a modal window, closes that window as soon as it shows,
// and gives its class name ("" when the action opened none).
QString ventanaModal(const std::function<void()>& accion);

}  // namespace forrax::test
