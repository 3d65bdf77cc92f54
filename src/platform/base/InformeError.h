#pragma once

#include <functional>

#include <QString>

namespace forrax {

class AppError;

// "Error 3709 (…) en procedimiento CmdGrabar_Click de Formulario FrmRodeos", or as much
// of it as is known ("… en Formulario FrmRodeos", "Error 3709 (…)"). An error in the
// engine's own words says first in Spanish what went wrong, with the engine's text after.
QString textoError(const AppError& error, const QString& ventana, const QString& rutina);

// The one way an error reaches the user, whether a window traps it or it ends at the
// application object: the text above goes to the event log and to a critical box,
// titled " Error " and the window's name, the program's name without a window, or
// `titulo` when one is given.
void informarError(const AppError& error, const QString& ventana, const QString& rutina, const QString& titulo = {});

// The same for a failure the program explains to the user in its own words (`aviso`, "No
// se puede mostrar el reporte…"): those words go to a warning box under `titulo` (none:
// the box bears its window's title), and the event log keeps the text above, which says
// what failed.
void advertirError(const AppError& error, const QString& ventana, const QString& rutina, const QString& aviso,
                   const QString& titulo = {});

// Where the lines of the event log go: the program gives it once it starts (the log is
// kept by a layer above this one). Without it the box is shown alone.
void anotarErroresEn(std::function<void(const QString&)> anotar);

}  // namespace forrax
