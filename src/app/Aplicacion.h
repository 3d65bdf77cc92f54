#pragma once

#include <QApplication>

namespace forrax {
class AppError;
}

namespace forrax::app {

// The program's application object. An error that leaves an event handler (a
// button's click, a window loaded from the ribbon, a timer, a reply from a peer)
// stops there instead of ending the program: the user reads the standard error box
// naming the window, and the event log keeps the same line. The window stays open,
// as the scope guards of the handler left it (wait cursor, wait window, busy flags).
class Aplicacion : public QApplication {
public:
    Aplicacion(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    // The window and the handler from the object and the event the error left.
    void informar(const AppError& error, const QObject* receptor, const QEvent* evento);
    void informar(const AppError& error, const QString& ventana, const QString& rutina);
};

}  // namespace forrax::app
