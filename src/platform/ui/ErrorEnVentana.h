#pragma once

#include <functional>

#include <QString>

#include "platform/base/AppError.h"

class QObject;

namespace forrax::ui {

// The window an object belongs to, as the error texts name it: the first of its
// owners whose object name or class is a window's ("FrmRodeos"); "" for none.
QString ventanaDe(const QObject* objeto);

// An error on its way out of a routine of a window, naming both, so that the box
// that tells it says where it happened.
class ErrorEnVentana : public AppError {
public:
    ErrorEnVentana(const AppError& error, QString rutina, QString ventana);

    const QString& rutina() const { return rutina_; }
    const QString& ventana() const { return ventana_; }

private:
    QString rutina_;
    QString ventana_;
};

// Runs `rutina` of the window `ventana`: an error out of it leaves naming them,
// unless it names its place already.
void enRutina(const QObject* ventana, const QString& rutina, const std::function<void()>& trabajo);

}  // namespace forrax::ui
