/*
 * Builds the text of an error, passes it to the event log's callback and shows a message box.
 * informarError() shows the same text it logs, while advertirError() logs that text but shows the
 * caller's own words. Both log before opening the box, so the line is written even while the box
 * waits for an answer.
 */
#include "platform/base/InformeError.h"

#include "ProgramVersion.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/db/ConsultaUsuario.h"

namespace forrax {

namespace {

std::function<void(const QString&)>& anotador()
{
    static std::function<void(const QString&)> anotar;
    return anotar;
}

// The standard text of the error, written to the event log.
QString anotarError(const AppError& error, const QString& ventana, const QString& rutina)
{
    const QString texto = textoError(error, ventana, rutina);
    // Calling an empty std::function would throw, so errors raised before a callback is set are
    // just not logged.
    if (anotador())
        anotador()(texto);
    return texto;
}

}  // namespace

QString textoError(const AppError& error, const QString& ventana, const QString& rutina)
{
    const QString descripcion = error.esDelMotor() ? db::errorEnPalabras(error.description()) : error.description();
    // Without a window the routine is left out too, even when it is given.
    if (ventana.isEmpty())
        return QStringLiteral("Error %1 (%2)").arg(error.number()).arg(descripcion);
    const QString formulario = QStringLiteral("Formulario ") + ventana;
    // Both texts go in with one arg() call, so a "%3" inside the description is not replaced by
    // the form's name.
    if (rutina.isEmpty())
        return QStringLiteral("Error %1 (%2) en %3").arg(error.number()).arg(descripcion, formulario);
    return mensajeError(error.number(), descripcion, rutina, formulario);
}

void informarError(const AppError& error, const QString& ventana, const QString& rutina, const QString& titulo)
{
    const QString texto = anotarError(error, ventana, rutina);
    const QString enLaBarra = !titulo.isEmpty()     ? titulo
                              : ventana.isEmpty() ? QString::fromLatin1(kProgramTitle)
                                                  : QStringLiteral(" Error ") + ventana;
    dialogs().critical(texto, enLaBarra);
}

void advertirError(const AppError& error, const QString& ventana, const QString& rutina, const QString& aviso,
                   const QString& titulo)
{
    anotarError(error, ventana, rutina);
    dialogs().warning(aviso, titulo);
}

void anotarErroresEn(std::function<void(const QString&)> anotar)
{
    anotador() = std::move(anotar);
}

}  // namespace forrax
