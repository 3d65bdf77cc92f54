#pragma once

#include <functional>

#include <QString>

namespace forrax::schema {

// Long maintenance work tells its caller the message of each phase as it starts,
// so that the window running it can show the wait window with that text. Empty:
// nobody is told.
using Fase = std::function<void(const QString& mensaje)>;

inline void anunciar(const Fase& fase, const QString& mensaje)
{
    if (fase)
        fase(mensaje);
}

}  // namespace forrax::schema
