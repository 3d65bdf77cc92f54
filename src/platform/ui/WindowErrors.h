#pragma once

#include <QString>

class QObject;

namespace forrax {
class AppError;
}

namespace forrax::ui {

// The error boxes of one window, with the window's name given once. Every one goes
// through the program's one reporter (`informarError`, `advertirError`): the standard
// text, the line in the event log, the box. The name is the one the texts carry, which
// is not always the window's own: where a text names another window, say so where it is
// declared.
class WindowErrors {
public:
    // `window` as the texts name it ("FrmAlimentos"); `title` of the boxes, " Error "
    // followed by the window's name when none is given.
    explicit WindowErrors(const QString& window, const QString& title = {});
    // The window `parte` belongs to, as the texts name it (`ventanaDe`).
    explicit WindowErrors(const QObject* parte);

    // "Error 13 (Tipos no coinciden) en procedimiento Cargar_Ali de Formulario FrmAlimentos",
    // under the window's title or under the one given.
    void show(const AppError& error, const QString& routine) const;
    void show(const AppError& error, const QString& routine, const QString& title) const;
    // "Error 13 (Tipos no coinciden) en Formulario FrmAlimentos": for a handler without a name of its own.
    void show(const AppError& error) const;
    // A failure the program explains in its own words: `notice` in a warning box under
    // `title` (none: the window's title), the standard text in the event log.
    void warn(const AppError& error, const QString& routine, const QString& notice, const QString& title = {}) const;

private:
    QString window_;
    QString title_;
};

}  // namespace forrax::ui
