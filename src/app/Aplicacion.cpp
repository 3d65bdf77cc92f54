/*
 * Catches what event handlers throw and turns it into an error report that names a window and,
 * where it can, the routine. Events pass through notify, whose catch blocks hand the error to
 * informar; that works out the window and routine from the receiver and the event, moves to the
 * application's thread if needed, and calls informarError. The constructor registers
 * anotarEnSucesos as the place where errors are noted, and that function writes only while the
 * shared connection is open.
 */
#include "app/Aplicacion.h"

#include <exception>

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>

#include "core/Globales.h"
#include "core/Sucesos.h"
#include "platform/base/AppError.h"
#include "platform/base/InformeError.h"
#include "platform/db/ConsultaUsuario.h"
#include "platform/ui/ErrorEnVentana.h"
#include "platform/ui/NombresEnteros.h"
#include "schema/Esquema.h"

namespace forrax::app {

namespace {

// Clicks count on release because that is when a Qt button emits clicked. Keys count both ways, as
// a button acts on the release of the space bar and a menu on the press.
bool esPulsacion(const QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return true;
    default: return false;
    }
}

// The handler a click or key ran, where the control it reached has a name: a named
// button's "CmdGrabar_Click", a named menu entry's "nube_Click"; "" otherwise.
QString rutinaDe(const QObject* receptor, const QEvent* evento)
{
    if (!esPulsacion(evento))
        return {};
    QString control;
    if (const auto* boton = qobject_cast<const QAbstractButton*>(receptor))
        control = boton->objectName();
    else if (const auto* menu = qobject_cast<const QMenu*>(receptor)) {
        // A mouse release picks the entry under the pointer, while a key picks the highlighted
        // one. Either can be null, as when the pointer is over no entry, and the name then stays
        // empty.
        const QAction* accion = evento->type() == QEvent::MouseButtonRelease
                                    ? menu->actionAt(static_cast<const QMouseEvent*>(evento)->position().toPoint())
                                    : menu->activeAction();
        if (accion)
            control = accion->objectName();
    }
    return control.isEmpty() ? QString() : control + QStringLiteral("_Click");
}

void anotarEnSucesos(const QString& texto)
{
    db::Conexion& conexion = core::conexion();
    // Errors can come before the login has opened the database, and there is then no log to write
    // to.
    if (!conexion.isOpen())
        return;
    try {
        core::Grabar_Suceso(conexion, texto);
    } catch (...) {
        // The failure may be the database's own: the box has told the user already.
    }
}

}  // namespace

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv)
{
    ui::nombresEnterosEnTodo(*this);
    anotarErroresEn(anotarEnSucesos);
    db::columnasDeDias(schema::columnasDeDias());
}

bool Aplicacion::notify(QObject* receiver, QEvent* event)
{
    // The handler may delete the receiver on its way out.
    const QPointer<QObject> receptor(receiver);
    try {
        return QApplication::notify(receiver, event);
    } catch (const ui::ErrorEnVentana& error) {
        // This error carries its own window and routine, which are used in place of those guessed
        // from the receiver, so its handler stands ahead of the general AppError one.
        informar(error, error.ventana(), error.rutina());
    } catch (const AppError& error) {
        informar(error, receptor, event);
    } catch (const std::exception& error) {
        informar(AppError(AppError::kInternalError, QString::fromLocal8Bit(error.what())), receptor, event);
    } catch (...) {
        informar(AppError(AppError::kInternalError, QStringLiteral("Error interno")), receptor, event);
    }
    // After an error the event is reported as not handled.
    return false;
}

void Aplicacion::informar(const AppError& error, const QObject* receptor, const QEvent* evento)
{
    // The QPointer gives null once the handler has deleted the receiver, and the routine is then
    // left empty rather than read from a dead object.
    informar(error, ui::ventanaDe(receptor), receptor ? rutinaDe(receptor, evento) : QString());
}

void Aplicacion::informar(const AppError& error, const QString& ventana, const QString& rutina)
{
    // The queued call takes copies, since the caught error is gone once the catch block ends. It
    // runs on the application's thread, where this test no longer holds and the report goes ahead.
    if (QThread::currentThread() != thread()) {
        // Boxes and the program's connection belong to the user-interface thread.
        QMetaObject::invokeMethod(
            this, [this, error = AppError(error), ventana, rutina] { informar(error, ventana, rutina); },
            Qt::QueuedConnection);
        return;
    }
    informarError(error, ventana, rutina);
}

}  // namespace forrax::app
