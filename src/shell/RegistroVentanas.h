#pragma once

#include <functional>

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;

namespace forrax::shell {

// One shared instance per window class: a window opened again is the same window,
// at the size and place the user left it.
class RegistroVentanas {
public:
    explicit RegistroVentanas(QMdiArea* area) : area_(area) {}

    // Shows the window modally, made on first use; `preparar` runs before each showing.
    template <typename W>
    int modal(const std::function<void(W&)>& preparar = {})
    {
        W* w = instancia<W>();
        if (preparar)
            cargar(w, [&] { preparar(*w); });
        dimensionar(w);
        return w->exec();
    }

    // Shows the window without waiting for it, owned by the main window.
    template <typename W>
    W* sinEsperar(const std::function<void(W&)>& preparar = {})
    {
        W* w = instancia<W>();
        if (preparar)
            cargar(w, [&] { preparar(*w); });
        dimensionar(w);
        w->show();
        w->raise();
        w->activateWindow();
        return w;
    }

    // Shows the window as a child of the main window's work area.
    template <typename W>
    W* hija(const std::function<void(W&)>& preparar = {})
    {
        W* w = instancia<W>();
        if (preparar)
            cargar(w, [&] { preparar(*w); });
        mostrarHija(w);
        return w;
    }

    // Shows a new window of its own in the work area, whatever others of its class are
    // open; it goes when it closes. `preparar` runs first: a window whose load fails is
    // not shown.
    template <typename W>
    W* nueva(const std::function<void(W&)>& preparar)
    {
        W* w = new W(ventanaPrincipal());
        try {
            cargar(w, [&] { preparar(*w); });
        } catch (...) {
            delete w;
            throw;
        }
        mostrarNueva(w);
        return w;
    }

    template <typename W>
    W* instancia()
    {
        QPointer<QWidget>& lugar = ventanas_[QString::fromLatin1(W::staticMetaObject.className())];
        if (!lugar)
            lugar = new W(ventanaPrincipal());
        return static_cast<W*>(lugar.data());
    }

private:
    // Before its first showing, once loaded, a window takes the size that shows its
    // contents, inside the work area.
    void dimensionar(QWidget* w);
    // The window's load: an error out of it names the window and its Form_Load.
    static void cargar(QWidget* w, const std::function<void()>& preparar);
    QSize disponible() const;
    void mostrarHija(QWidget* w);
    void mostrarNueva(QWidget* w);
    // Puts the window in a new frame of the work area; the frame (and the window with
    // it) is deleted on closing when `seVaAlCerrar`, else only hidden.
    QMdiSubWindow* enMarco(QWidget* w, bool seVaAlCerrar);
    void activar(QMdiSubWindow* sub, QWidget* w);
    QWidget* ventanaPrincipal() const;

    QMdiArea* area_;
    QHash<QString, QPointer<QWidget>> ventanas_;
};

}  // namespace forrax::shell
