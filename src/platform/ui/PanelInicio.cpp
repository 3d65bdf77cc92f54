#include "platform/ui/PanelInicio.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace forrax::ui {

PanelInicio::PanelInicio(const QString& titulo, QWidget* parent)
    : QFrame(parent), cerrar_(new QToolButton(this))
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* etiqueta = new QLabel(titulo, this);
    QFont font = etiqueta->font();
    font.setBold(true);
    etiqueta->setFont(font);
    cerrar_->setText(QStringLiteral("✕"));
    cerrar_->setAutoRaise(true);
    cerrar_->setToolTip(QStringLiteral("Cerrar"));
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(etiqueta, 1);
    cabecera->addWidget(cerrar_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addLayout(cabecera);
    auto* lugar = new QWidget(this);
    contenido_ = new QVBoxLayout(lugar);
    contenido_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lugar, 1);
    connect(cerrar_, &QToolButton::clicked, this, [this] {
        hide();
        emit cerrado();
    });
}

}  // namespace forrax::ui
