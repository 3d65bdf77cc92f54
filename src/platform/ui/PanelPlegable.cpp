/*
 * Makes a button that shows or hides a panel, which must live as long as the button.
 */
#include "platform/ui/PanelPlegable.h"

#include <QToolButton>

namespace forrax::ui {

QToolButton* botonPlegar(QWidget* panel, QWidget* parent)
{
    auto* boton = new QToolButton(parent);
    boton->setArrowType(Qt::LeftArrow);
    boton->setToolTip(QStringLiteral("Filtros"));
    QObject::connect(boton, &QToolButton::clicked, boton, [boton, panel] {
        // isHidden, unlike isVisible, stays false for an open panel whose window is not shown yet.
        const bool abrir = panel->isHidden();
        panel->setVisible(abrir);
        boton->setArrowType(abrir ? Qt::LeftArrow : Qt::RightArrow);
    });
    return boton;
}

}  // namespace forrax::ui
