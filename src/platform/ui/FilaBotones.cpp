/*
 * Builds rows of buttons and keeps a window's push buttons from taking Enter.
 */
#include "platform/ui/FilaBotones.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

namespace forrax::ui {

QHBoxLayout* filaBotones(std::initializer_list<QWidget*> izquierda, std::initializer_list<QWidget*> derecha)
{
    auto* fila = new QHBoxLayout;
    for (QWidget* w : izquierda)
        fila->addWidget(w);
    fila->addStretch();
    for (QWidget* w : derecha)
        fila->addWidget(w);
    return fila;
}

void sinBotonPorDefecto(QWidget* ventana)
{
    // Reaches the buttons at any depth, but only those already made, so call it once the window is
    // built.
    for (QPushButton* boton : ventana->findChildren<QPushButton*>())
        boton->setAutoDefault(false);
}

}  // namespace forrax::ui
