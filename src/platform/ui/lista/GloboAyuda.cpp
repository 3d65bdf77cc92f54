/*
 * Builds a small tip window and runs its short life. The constructor fixes the texts, colours and
 * shape, and mostrar then places the window and starts the timers for showing and closing it.
 * Closing also deletes the object, so it has to be created with new, and whoever keeps a pointer
 * to it needs one that notices the deletion.
 */
#include "platform/ui/lista/GloboAyuda.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace forrax::ui {

namespace {

// Any value other than Informacion and Advertencia gets the critical icon; the constructor does
// not call this for Ninguno.
QStyle::StandardPixmap pixmapDe(int icono)
{
    switch (icono) {
    case GloboAyuda::Informacion:
        return QStyle::SP_MessageBoxInformation;
    case GloboAyuda::Advertencia:
        return QStyle::SP_MessageBoxWarning;
    default:
        return QStyle::SP_MessageBoxCritical;
    }
}

}  // namespace

GloboAyuda::GloboAyuda(const QString& texto, const Aspecto& aspecto)
    : QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), globo_(aspecto.globo)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, aspecto.colorFondo.isValid() ? aspecto.colorFondo
                                                              : p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::WindowText, aspecto.colorTexto.isValid() ? aspecto.colorTexto : QColor(Qt::black));
    setPalette(p);

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 4, 6, 4);
    // An icon without a title still creates an empty titulo_ label. With neither, titulo_ stays
    // null, which is why titulo() tests it.
    if (!aspecto.titulo.isEmpty() || aspecto.icono != Ninguno) {
        auto* fila = new QHBoxLayout;
        if (aspecto.icono != Ninguno) {
            auto* icono = new QLabel(this);
            const int lado = style()->pixelMetric(QStyle::PM_SmallIconSize);
            icono->setPixmap(style()->standardIcon(pixmapDe(aspecto.icono)).pixmap(lado, lado));
            fila->addWidget(icono);
        }
        titulo_ = new QLabel(aspecto.titulo, this);
        titulo_->setTextFormat(Qt::PlainText);
        QFont negrita = titulo_->font();
        negrita.setBold(true);
        titulo_->setFont(negrita);
        fila->addWidget(titulo_, 1);
        capa->addLayout(fila);
    }
    texto_ = new QLabel(texto, this);
    texto_->setTextFormat(Qt::PlainText);
    capa->addWidget(texto_);
}

QString GloboAyuda::titulo() const
{
    return titulo_ ? titulo_->text() : QString();
}

QString GloboAyuda::texto() const
{
    return texto_->text();
}

void GloboAyuda::mostrar(const QPoint& punto, int demoraMs, int duracionMs)
{
    adjustSize();
    move(punto);
    // Both timers have the tip as their context, so neither fires once it is deleted. The display
    // time starts when the tip appears: a delay of 500 and a duration of 3000 close it about 3500
    // ms after the call.
    const auto aparecer = [this, duracionMs] {
        show();
        if (duracionMs > 0)
            QTimer::singleShot(duracionMs, this, &QWidget::close);
    };
    if (demoraMs > 0)
        QTimer::singleShot(demoraMs, this, aparecer);
    else
        aparecer();
}

void GloboAyuda::resizeEvent(QResizeEvent* evento)
{
    QFrame::resizeEvent(evento);
    if (globo_) {
        // The mask is cut from the current size, so it has to be rebuilt at each resize or it
        // would clip the tip to its old outline.
        QPainterPath borde;
        borde.addRoundedRect(rect(), 8, 8);
        setMask(QRegion(borde.toFillPolygon().toPolygon()));
    }
}

}  // namespace forrax::ui
