#include "platform/ui/NombresEnteros.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>

namespace forrax::ui {

namespace {

const char* const kAjustado = "forraxNombresEnteros";

// The list as wide as its longest name with the room around an item and a scroll bar,
// and each name its own tip.
void medir(QComboBox& combo)
{
    QAbstractItemView* lista = combo.view();
    const QFontMetrics medida(lista->font());
    int mayor = 0;
    for (int i = 0; i < combo.count(); ++i) {
        const QString nombre = combo.itemText(i);
        mayor = qMax(mayor, medida.horizontalAdvance(nombre));
        if (combo.itemData(i, Qt::ToolTipRole).toString() != nombre)
            combo.setItemData(i, nombre, Qt::ToolTipRole);
    }
    const int margen = 2 * (lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1) +
                       2 * lista->frameWidth() + lista->verticalScrollBar()->sizeHint().width() + 8;
    lista->setMinimumWidth(mayor + margen);
    combo.setToolTip(combo.currentText());
}

// Every dropdown is fitted as it is first polished, before it can show its list.
class AlPulir : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Polish)
            if (auto* combo = qobject_cast<QComboBox*>(objeto))
                nombresEnteros(*combo);
        return false;
    }
};

}  // namespace

void nombresEnteros(QComboBox& combo)
{
    if (combo.property(kAjustado).toBool())
        return;
    combo.setProperty(kAjustado, true);
    combo.view()->setTextElideMode(Qt::ElideRight);
    const auto remedir = [&combo] { medir(combo); };
    QAbstractItemModel* modelo = combo.model();
    QObject::connect(modelo, &QAbstractItemModel::rowsInserted, &combo, remedir);
    QObject::connect(modelo, &QAbstractItemModel::rowsRemoved, &combo, remedir);
    QObject::connect(modelo, &QAbstractItemModel::modelReset, &combo, remedir);
    QObject::connect(modelo, &QAbstractItemModel::dataChanged, &combo, remedir);
    QObject::connect(&combo, &QComboBox::currentTextChanged, &combo, [&combo](const QString& texto) { combo.setToolTip(texto); });
    medir(combo);
}

void nombresEnterosEnTodo(QApplication& aplicacion)
{
    aplicacion.installEventFilter(new AlPulir(&aplicacion));
}

}  // namespace forrax::ui
