#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

namespace forrax::util {

// The wait window of long operations: the caller's message, a bar that moves by
// itself every 1.5 seconds while the event loop runs, and a picture. It is shown
// without an owner and not modal, and stays above the other windows; the work goes
// on on the user-interface thread. One instance for the program: the first
// reference loads it, closing unloads it, the next reference loads a fresh one.
class frmBack : public QWidget {
    Q_OBJECT
public:
    // The loaded window, loaded (hidden) when it is not.
    static frmBack& instancia();
    static bool cargada();
    // Puts the message in the window, shows it (or, when it is already shown, only
    // changes the message) and lets the event loop run once so that it is painted.
    static void Mostrar(const QString& mensaje);
    // Unloads the window; nothing when it is not loaded.
    static void Cerrar();

    // Shows the window for the length of a scope, so that the failure paths close it
    // too before the caller shows its own message.
    class Espera {
    public:
        explicit Espera(const QString& mensaje) { Mostrar(mensaje); }
        ~Espera() { Cerrar(); }
        Espera(const Espera&) = delete;
        Espera& operator=(const Espera&) = delete;
        // The message of the next phase, without closing the window.
        void mensaje(const QString& texto) { Mostrar(texto); }

    private:
        Espera() = default;
        friend class frmBack;
    };

    // Runs work that announces its own phases, passing it the function that shows
    // each phase's message, and returns the work's result. The window shows at the
    // first phase, not at all when the work has nothing to announce, and is closed
    // when the work ends, also by a failure.
    template <typename Trabajo>
    static auto enEspera(Trabajo&& trabajo)
    {
        const Espera espera;
        return trabajo(std::function<void(const QString&)>(&Mostrar));
    }

    // One step of the bar: up by 10, and from 100 back to 10.
    void Timer1_Timer();

    QLabel* Lbl = nullptr;
    QProgressBar* bar = nullptr;
    QTimer* Timer1 = nullptr;
    QLabel* Image1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmBack();

    static QPointer<frmBack> instancia_;
};

}  // namespace forrax::util
