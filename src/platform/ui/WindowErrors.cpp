/*
 * Keeps a window's name and box title and hands them with each error to informarError or
 * advertirError. The shorter show overloads end in the three-argument one, filling in the stored
 * title and, where none is given, an empty routine name.
 */
#include "platform/ui/WindowErrors.h"

#include "platform/base/InformeError.h"
#include "platform/ui/ErrorEnVentana.h"

namespace forrax::ui {

WindowErrors::WindowErrors(const QString& window, const QString& title)
    : window_(window), title_(title.isEmpty() ? QStringLiteral(" Error ") + window : title)
{
}

// Delegating lets the title follow from the name, as " Error " plus what ventanaDe returns.
WindowErrors::WindowErrors(const QObject* parte) : WindowErrors(ventanaDe(parte))
{
}

void WindowErrors::show(const AppError& error, const QString& routine) const
{
    show(error, routine, title_);
}

void WindowErrors::show(const AppError& error, const QString& routine, const QString& title) const
{
    informarError(error, window_, routine, title);
}

void WindowErrors::show(const AppError& error) const
{
    show(error, {});
}

void WindowErrors::warn(const AppError& error, const QString& routine, const QString& notice, const QString& title) const
{
    advertirError(error, window_, routine, notice, title);
}

}  // namespace forrax::ui
