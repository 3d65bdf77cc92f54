/*
 * Builds the program's error objects and the one-line message that tells the user what failed and
 * where.
 */
#include "platform/base/AppError.h"

namespace forrax {

AppError::AppError(int number, const QString& description, DbErrorKind kind)
    : std::runtime_error(description.toStdString()), number_(number), description_(description), kind_(kind)
{
}

AppError AppError::delMotor(int number, const QString& text, DbErrorKind kind)
{
    AppError error(number, text, kind);
    error.delMotor_ = true;
    return error;
}

QString mensajeError(int number, const QString& description, const QString& routine, const QString& owner)
{
    // The three texts go in with a single call, so a "%3" inside the description is left as it is.
    return QStringLiteral("Error %1 (%2) en procedimiento %3 de %4").arg(number).arg(description, routine, owner);
}

QString mensajeError(const AppError& error, const QString& routine, const QString& owner)
{
    return mensajeError(error.number(), error.description(), routine, owner);
}

}  // namespace forrax
