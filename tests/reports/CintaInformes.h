#pragma once

#include <functional>

#include <QApplication>
#include <QString>
#include <QTimer>

#include "core/Globales.h"
#include "shell/MdiPrincipal.h"

namespace forrax::test {

// Chooses the ribbon entry `clave` of a main window as an administrator, lets `revisar`
// look at the window of class W it opens and closes it; whether such a window opened.
template <typename W>
bool abrirDesdeLaCinta(const QString& clave, const std::function<void(W&)>& revisar)
{
    core::globales().login.Tipo_Usuario = 1;
    shell::MdiPrincipal principal;
    bool abierta = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w)
            return;
        abierta = true;
        revisar(*w);
        w->close();
    });
    principal.CommandBars_Execute({0, QString(), clave});
    return abierta;
}

}  // namespace forrax::test
