#include "core/FiltroTeclasWidget.h"

#include <functional>

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include "core/FiltrosTeclado.h"

namespace forrax::core {

namespace {

class KeyFilter : public QObject {
public:
    KeyFilter(QObject* parent, std::function<int(int)> filter)
        : QObject(parent), filter_(std::move(filter))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.isEmpty())
            return false;
        const int code = text.at(0).unicode();
        if (code < 32 && code != 8 && code != 13)
            return false;
        return filter_(code) == 0;
    }

private:
    std::function<int(int)> filter_;
};

}  // namespace

void aplicarSoloNumeros(QWidget* box)
{
    box->installEventFilter(new KeyFilter(box, Solo_Numeros));
}

void aplicarSoloLetras(QWidget* box)
{
    box->installEventFilter(new KeyFilter(box, Solo_Letras));
}

}  // namespace forrax::core
