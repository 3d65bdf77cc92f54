#pragma once

#include <QString>

#include "platform/base/AppError.h"

namespace forrax::report_runner {

// The failures of a report's listing the user is told apart: a value too large for its
// column (an overflow of a sum), a value of the wrong kind for its place (a text where a
// number or a date goes), and every other.
enum class ClaseError { FueraDeRango, TiposNoCoinciden, Otro };

// The routine the failures of a listing are told under, whichever step met them.
inline const QString kRutinaListado = QStringLiteral("Listar_Reporte");

// What the window shows for a failure of the listing: its text, the box's title (empty
// for none) and whether the box is a warning (true) or an error. A warning says it in the
// program's own words; the event log keeps the error's standard text either way.
struct ErrorDeListado {
    ClaseError clase = ClaseError::Otro;
    QString mensaje;
    QString titulo;
    bool advertencia = false;
    bool operator==(const ErrorDeListado&) const = default;
};

// The message for a failure of the listing, from either engine's refusal (as the read-only
// path words it, the engine's own text included) or the program's own errors. Every
// failure is shown: none is passed over in silence.
ErrorDeListado errorDeListado(const AppError& error);

}  // namespace forrax::report_runner
