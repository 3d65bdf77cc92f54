#include "platform/ui/SalidaConCambios.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>

namespace forrax::ui {

namespace {

// Watches the window it belongs to: a close, or Escape reaching a dialog, waits for the
// answer while there are edits.
class GuardiaSalida : public QObject {
public:
    GuardiaSalida(QWidget* ventana, std::function<bool()> conCambios, PreguntaSalida pregunta)
        : QObject(ventana), ventana_(ventana), conCambios_(std::move(conCambios)), pregunta_(std::move(pregunta))
    {
        ventana->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto != ventana_ || !esSalida(*evento) || !seQueda())
            return false;
        evento->ignore();
        return true;
    }

private:
    bool esSalida(const QEvent& evento) const
    {
        if (evento.type() == QEvent::Close)
            return true;
        if (evento.type() != QEvent::KeyPress || !qobject_cast<QDialog*>(ventana_))
            return false;
        const auto& tecla = static_cast<const QKeyEvent&>(evento);
        return tecla.key() == Qt::Key_Escape && tecla.modifiers() == Qt::NoModifier;
    }

    // Whether the window stays open: it has edits and the user did not answer "Yes".
    bool seQueda() const
    {
        return ventana_->isVisible() && conCambios_() &&
               dialogs().message(pregunta_.texto, pregunta_.titulo, pregunta_.icono, MsgButtons::YesNo) != MsgResult::Yes;
    }

    QWidget* ventana_;
    std::function<bool()> conCambios_;
    PreguntaSalida pregunta_;
};

}  // namespace

void preguntarAlCerrar(QWidget* ventana, std::function<bool()> conCambios, PreguntaSalida pregunta)
{
    new GuardiaSalida(ventana, std::move(conCambios), std::move(pregunta));
}

}  // namespace forrax::ui
