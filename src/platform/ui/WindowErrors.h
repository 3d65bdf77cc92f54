#pragma once

#include <QString>

namespace forrax {
class AppError;
}

namespace forrax::ui {

// The error boxes of one window, through the dialogs service, with the window's
// name given once. The name is the one the texts carry, which is not always the
// window's own: where a text names another window, say so where it is declared.
class WindowErrors {
public:
    // `window` as the texts name it ("FrmAlimentos"); `title` of the boxes, " Error "
    // followed by the window's name when none is given.
    explicit WindowErrors(const QString& window, const QString& title = {});

    // "Error 13 (Tipos no coinciden) en procedimiento Cargar_Ali de Formulario FrmAlimentos",
    // under the window's title or under the one given.
    void show(const AppError& error, const QString& routine) const;
    void show(const AppError& error, const QString& routine, const QString& title) const;
    // The same text with "del Formulario", as some routines word it.
    void showDel(const AppError& error, const QString& routine, const QString& title) const;
    // "Numero: 13, Descripción: Tipos no coinciden", under the window's title.
    void showNumber(const AppError& error) const;
    // "Tipos no coinciden en procedimiento Cargar_Alimentos ", titled "Error 13": the
    // short form some routines use, which names no window.
    static void showInRoutine(const AppError& error, const QString& routine);
    // "Tipos no coinciden en Procedimiento CmdGrabar_Click", titled " Error 13".
    static void showEnProcedimiento(const AppError& error, const QString& routine);
    // "Error Tipos no coinciden en procedimiento Abrir_Seteos", titled " Error 13": the form
    // the reading of some windows' settings files uses.
    static void showErrorEnProcedimiento(const AppError& error, const QString& routine);

private:
    QString owner_;
    QString title_;
};

}  // namespace forrax::ui
