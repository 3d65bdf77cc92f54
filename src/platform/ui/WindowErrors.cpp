#include "platform/ui/WindowErrors.h"

#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"

namespace forrax::ui {

WindowErrors::WindowErrors(const QString& window, const QString& title)
    : owner_(QStringLiteral("Formulario ") + window),
      title_(title.isEmpty() ? QStringLiteral(" Error ") + window : title)
{
}

void WindowErrors::show(const AppError& error, const QString& routine) const
{
    show(error, routine, title_);
}

void WindowErrors::show(const AppError& error, const QString& routine, const QString& title) const
{
    dialogs().critical(mensajeError(error, routine, owner_), title);
}

void WindowErrors::showDel(const AppError& error, const QString& routine, const QString& title) const
{
    dialogs().critical(mensajeErrorDel(error, routine, owner_), title);
}

void WindowErrors::showNumber(const AppError& error) const
{
    dialogs().critical(mensajeErrorNumero(error), title_);
}

void WindowErrors::showInRoutine(const AppError& error, const QString& routine)
{
    dialogs().critical(mensajeErrorProcedimiento(error, routine + QLatin1Char(' ')),
                       QStringLiteral("Error %1").arg(error.number()));
}

void WindowErrors::showEnProcedimiento(const AppError& error, const QString& routine)
{
    dialogs().critical(error.description() + QStringLiteral(" en Procedimiento ") + routine,
                       QStringLiteral(" Error %1").arg(error.number()));
}

void WindowErrors::showErrorEnProcedimiento(const AppError& error, const QString& routine)
{
    dialogs().critical(QStringLiteral("Error ") + error.description() + QStringLiteral(" en procedimiento ") + routine,
                       QStringLiteral(" Error %1").arg(error.number()));
}

}  // namespace forrax::ui
