#include "shell/RegistroVentanas.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "platform/ui/ErrorEnVentana.h"
#include "platform/ui/TamanoVentana.h"

namespace forrax::shell {

namespace {

const char* const kDimensionada = "forraxDimensionada";

// A window in the work area that closes itself ("Salir") takes its frame with it. Only a
// window hidden on its own counts: a minimised frame or a hidden main window hide it too.
class MarcoQueSeCierra : public QObject {
public:
    MarcoQueSeCierra(QWidget* ventana, QMdiSubWindow* marco) : QObject(marco), ventana_(ventana), marco_(marco)
    {
        ventana->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == ventana_ && evento->type() == QEvent::Hide && ventana_->isHidden() && ventana_->parentWidget() == marco_ &&
            !marco_->isMinimized())
            marco_->close();
        return false;
    }

private:
    QWidget* ventana_;
    QMdiSubWindow* marco_;
};

}  // namespace

QWidget* RegistroVentanas::ventanaPrincipal() const
{
    return area_ ? area_->window() : nullptr;
}

// A window of its own opens in its screen's work area, below the ribbon or over it: a
// window as tall as the main window's work area alone left the screen's foot unused.
QSize RegistroVentanas::disponible() const
{
    const QWidget* principal = ventanaPrincipal();
    const QScreen* pantalla = principal ? principal->screen() : QGuiApplication::primaryScreen();
    return pantalla->availableGeometry().size();
}

void RegistroVentanas::cargar(QWidget* w, const std::function<void()>& preparar)
{
    ui::enRutina(w, QStringLiteral("Form_Load"), preparar);
}

void RegistroVentanas::dimensionar(QWidget* w)
{
    if (w->property(kDimensionada).toBool())
        return;
    w->setProperty(kDimensionada, true);
    ui::pestanasEnteras(*w, disponible());
    w->resize(ui::tamanoInicial(*w, w->sizeHint(), disponible()));
    ui::mantenerEnArea(*w);
}

void RegistroVentanas::mostrarHija(QWidget* w)
{
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* s : area_->subWindowList())
        if (s->widget() == w)
            sub = s;
    activar(sub ? sub : enMarco(w, false), w);
}

void RegistroVentanas::mostrarNueva(QWidget* w)
{
    activar(enMarco(w, true), w);
}

QMdiSubWindow* RegistroVentanas::enMarco(QWidget* w, bool seVaAlCerrar)
{
    w->setParent(nullptr);
    QMdiSubWindow* sub = area_->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose, seVaAlCerrar);
    new MarcoQueSeCierra(w, sub);
    ui::mantenerEnArea(*sub);
    sub->resize(sub->sizeHint().boundedTo(area_->viewport()->size()));
    return sub;
}

void RegistroVentanas::activar(QMdiSubWindow* sub, QWidget* w)
{
    sub->show();
    w->show();
    area_->setActiveSubWindow(sub);
}

}  // namespace forrax::shell
