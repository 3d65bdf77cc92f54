/*
 * Empties the text inputs found at any depth below a window. Both public functions run one shared
 * walk and differ only in whether the line edits flagged by a property take part.
 */
#include "core/LimpiarTextos.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace forrax::core {

namespace {

bool isTextBox(const QLineEdit* box)
{
    // An editable combo box or a spin box is the direct parent of its inner line edit, so one
    // level up is enough to recognise it.
    const QWidget* parent = box->parentWidget();
    return box->inputMask().isEmpty() && !qobject_cast<const QComboBox*>(parent) &&
           !qobject_cast<const QAbstractSpinBox*>(parent);
}

void clear(QWidget* window, bool flatToo)
{
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        if (isTextBox(box) && (flatToo || !box->property("cajaPlana").toBool()))
            box->clear();
    for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>())
        box->clear();
    for (QTextEdit* box : window->findChildren<QTextEdit*>())
        box->clear();
}

}  // namespace

void Limpiar_Textos(QWidget* window)
{
    clear(window, true);
}

void Limpiar_Cajas_Texto(QWidget* window)
{
    clear(window, false);
}

}  // namespace forrax::core
