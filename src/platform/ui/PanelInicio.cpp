/*
 * Stacks a header, with caption and close button, over an empty layout that callers fill through
 * contenido(). Closing hides the panel and emits cerrado; nothing is deleted, so the panel can be
 * shown again with its content.
 */
#include "platform/ui/PanelInicio.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace forrax::ui {

PanelInicio::PanelInicio(const QString& titulo, QWidget* parent)
    : QFrame(parent), titulo_(new QLabel(titulo, this)), cerrar_(new QToolButton(this))
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QFont font = titulo_->font();
    font.setBold(true);
    titulo_->setFont(font);
    cerrar_->setText(QStringLiteral("✕"));
    cerrar_->setAutoRaise(true);
    cerrar_->setToolTip(QStringLiteral("Cerrar"));
    auto* cabecera = new QHBoxLayout;
    // The stretch gives the caption the spare width and keeps the button at the right edge.
    cabecera->addWidget(titulo_, 1);
    cabecera->addWidget(cerrar_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addLayout(cabecera);
    auto* lugar = new QWidget(this);
    contenido_ = new QVBoxLayout(lugar);
    contenido_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lugar, 1);
    connect(cerrar_, &QToolButton::clicked, this, [this] {
        // Hidden first, so whoever hears cerrado finds the panel already hidden.
        hide();
        emit cerrado();
    });
}

QString PanelInicio::titulo() const
{
    return titulo_->text();
}

void PanelInicio::setTitulo(const QString& titulo)
{
    titulo_->setText(titulo);
}

}  // namespace forrax::ui
