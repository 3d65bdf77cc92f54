#pragma once

#include <functional>

#include <QString>

#include "platform/base/Dialogs.h"

class QWidget;

namespace forrax::ui {

// The question a window with edits not saved asks before it closes: "Yes" closes it and
// the edits are lost, "No" keeps it open as it was.
struct PreguntaSalida {
    QString texto = QStringLiteral("¿Esta seguro de salir sin guardar los cambios?");
    QString titulo = QStringLiteral("¿Salir?");
    MsgIcon icono = MsgIcon::Question;
};

// From now on, while `conCambios` says the window holds edits not saved, every way of
// closing `ventana` asks `pregunta` first: Escape, the close button of its title bar or of
// its frame in the work area, and any button that calls its close(). A button that
// leaves the window must call close(), not a dialog's reject(), to be asked too.
void preguntarAlCerrar(QWidget* ventana, std::function<bool()> conCambios, PreguntaSalida pregunta = {});

}  // namespace forrax::ui
