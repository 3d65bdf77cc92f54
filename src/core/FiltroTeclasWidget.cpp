/*
 * Puts a key filter function between the keyboard and an entry box. Each aplicar function installs
 * a KeyFilter on the box; the filter's answer then lets the key through, swallows it or replaces
 * it.
 */
#include "core/FiltroTeclasWidget.h"

#include <functional>

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QWidget>

#include "core/FiltrosTeclado.h"
#include "core/Formato.h"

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
        // Control characters other than Backspace (8) and Enter (13) go straight to the box, so
        // shortcuts do not set off the filter's message.
        if (code < 32 && code != 8 && code != 13)
            return false;
        const int result = filter_(code);
        if (result == 0)
            return true;
        if (result == code)
            return false;
        // The filter turned the key into another character: that one is typed instead.
        QLineEdit* box = qobject_cast<QLineEdit*>(watched);
        // A combo box has a line edit only while it is editable; without one the original key goes
        // through.
        if (auto* combo = qobject_cast<QComboBox*>(watched))
            box = combo->lineEdit();
        if (!box)
            return false;
        box->insert(QString(QChar(char16_t(result))));
        return true;
    }

private:
    std::function<int(int)> filter_;
};

}  // namespace

void aplicarFiltroTeclas(QWidget* box, std::function<int(int)> filtro)
{
    // The box is the parent of its filter, so Qt deletes the filter with it.
    box->installEventFilter(new KeyFilter(box, std::move(filtro)));
}

void aplicarSoloNumeros(QWidget* box)
{
    box->installEventFilter(new KeyFilter(box, Solo_Numeros));
}

void aplicarSoloNumerosDecimal(QWidget* box)
{
    // The separator is asked for at each key, so a later change of locale applies to boxes already
    // set up.
    aplicarFiltroTeclas(box, [](int codigo) { return Solo_Numeros_Decimal(codigo, Separador_Decimal()); });
}

void aplicarSoloLetras(QWidget* box)
{
    box->installEventFilter(new KeyFilter(box, Solo_Letras));
}

}  // namespace forrax::core
