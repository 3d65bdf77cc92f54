#include "platform/ui/NombresEnteros.h"

#include <memory>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>

namespace forrax::ui {

namespace {

const char* const kAjustado = "forraxNombresEnteros";

// What a dropdown's list has measured so far: its longest name, and whether it is
// writing the names' tips itself (their change of the model is not a new name).
struct Medida {
    int mayor = 0;
    bool ocupada = false;
};

// Measures the names of rows `desde` to `hasta`, gives each its tip and widens the list
// to the longest name met with the room around an item and a scroll bar. Each name is
// measured as it comes, so that a list filled one name at a time costs one pass.
void medir(QComboBox& combo, Medida& m, int desde, int hasta)
{
    QAbstractItemView* lista = combo.view();
    const QFontMetrics medida(lista->font());
    m.ocupada = true;
    for (int i = desde; i <= hasta && i < combo.count(); ++i) {
        const QString nombre = combo.itemText(i);
        m.mayor = qMax(m.mayor, medida.horizontalAdvance(nombre));
        if (combo.itemData(i, Qt::ToolTipRole).toString() != nombre)
            combo.setItemData(i, nombre, Qt::ToolTipRole);
    }
    m.ocupada = false;
    const int margen = 2 * (lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1)
        + 2 * lista->frameWidth() + lista->verticalScrollBar()->sizeHint().width() + 8;
    if (lista->minimumWidth() != m.mayor + margen)
        lista->setMinimumWidth(m.mayor + margen);
    combo.setToolTip(combo.currentText());
}

// Every name again, after names went away.
void medirDeNuevo(QComboBox& combo, Medida& m)
{
    m.mayor = 0;
    medir(combo, m, 0, combo.count() - 1);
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
    const auto m = std::make_shared<Medida>();
    QAbstractItemModel* modelo = combo.model();
    QObject::connect(modelo, &QAbstractItemModel::rowsInserted, &combo,
        [&combo, m](const QModelIndex&, int desde, int hasta) { medir(combo, *m, desde, hasta); });
    QObject::connect(modelo, &QAbstractItemModel::dataChanged, &combo,
        [&combo, m](const QModelIndex& desde, const QModelIndex& hasta) {
            if (!m->ocupada)
                medir(combo, *m, desde.row(), hasta.row());
        });
    QObject::connect(modelo, &QAbstractItemModel::rowsRemoved, &combo, [&combo, m] { medirDeNuevo(combo, *m); });
    QObject::connect(modelo, &QAbstractItemModel::modelReset, &combo, [&combo, m] { medirDeNuevo(combo, *m); });
    QObject::connect(
        &combo, &QComboBox::currentTextChanged, &combo, [&combo](const QString& texto) { combo.setToolTip(texto); });
    medirDeNuevo(combo, *m);
}

void nombresEnterosEnTodo(QApplication& aplicacion)
{
    aplicacion.installEventFilter(new AlPulir(&aplicacion));
}

}  // namespace forrax::ui
