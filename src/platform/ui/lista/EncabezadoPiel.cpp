/*
 * Paints header sections from slices of a picture. drawControl lays the background and hands each
 * section to pintarSeccion, which adds the slices for its state, then shortens the caption with
 * Recortar_Texto and places it and the icon with colocar. The public fields are read at each
 * painting, so a change shows only once the header is repainted. sizeFromContents ties the
 * header's height to the same picture.
 */
#include "platform/ui/lista/EncabezadoPiel.h"

#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionHeader>

namespace forrax::ui {

namespace {

constexpr int kMargen = 9;  // pixels between a section's edge, its icon and its caption

int nint(double v)
{
    return int(std::nearbyint(v));  // halves go to the even integer
}

// Left x of the caption and of the icon; icono has a meaning only when there is an icon.
struct Colocacion {
    int texto = 0;
    int icono = 0;
};

// Where a caption of width tw and an icon of width iw go between left and right.
Colocacion colocar(int left, int right, int tw, int iw, Qt::Alignment alineacion, bool conIcono, bool iconoDerecha)
{
    const double medio = (right - left) / 2.0 + left;
    Colocacion c;
    if (alineacion & Qt::AlignHCenter) {
        if (!conIcono)
            c.texto = nint(medio - tw / 2.0);
        else if (!iconoDerecha) {
            // From 0 to 100 with a caption of 40 and an icon of 16, the caption starts at 50 - 20
            // + 16 - 9 = 37 and the icon at 37 - 16 - 9 = 12.
            c.texto = nint(medio - tw / 2.0 + iw - kMargen);
            c.icono = c.texto - iw - kMargen;
        } else {
            c.texto = nint(medio - tw / 2.0 - kMargen);
            c.icono = nint(medio + tw / 2.0 - kMargen);
        }
    } else if (alineacion & Qt::AlignRight) {
        // With the same widths and the icon at the right, the caption starts at 100 - 40 - 9 - 16
        // = 35 and ends at 75, where the icon starts.
        c.texto = right - tw - kMargen - (conIcono && iconoDerecha ? iw : 0);
        c.icono = iconoDerecha ? right - iw - kMargen : c.texto - iw - kMargen;
    } else {
        c.texto = left + kMargen + (conIcono && !iconoDerecha ? iw + kMargen : 0);
        c.icono = iconoDerecha ? left + tw + kMargen : left + kMargen;
    }
    return c;
}

}  // namespace

QString Recortar_Texto(const QFontMetrics& medidas, const QString& texto, int ancho)
{
    if (medidas.horizontalAdvance(texto) <= ancho)
        return texto;
    const QString puntos = QStringLiteral("...");
    const int e = medidas.horizontalAdvance(puntos);
    QString resto = texto;
    // Drops one character at a time until the rest fits beside the dots. With characters of 10
    // pixels, dots of 9 and a width of 35, "ABCDE" becomes "AB...", since 20 is within 26. A
    // negative width ends in the empty text.
    while (resto.size() > 1) {
        resto.chop(1);
        if (medidas.horizontalAdvance(resto) <= ancho - e)
            return resto + puntos;
    }
    return {};
}

EncabezadoPiel::EncabezadoPiel() = default;

QRect EncabezadoPiel::rebanada(int k) const
{
    // A picture 90 pixels wide gives slices of 10, so slice 8 starts at 80.
    const int w = nint(piel.width() / 9.0);
    return QRect(k * w, 0, w, piel.height());
}

void EncabezadoPiel::drawControl(ControlElement elemento, const QStyleOption* opcion, QPainter* pintor,
                                 const QWidget* widget) const
{
    if (piel.isNull() || (elemento != CE_Header && elemento != CE_HeaderEmptyArea)) {
        QProxyStyle::drawControl(elemento, opcion, pintor, widget);
        return;
    }
    // The whole header is filled from one pixel into the normal left edge.
    pintor->drawPixmap(opcion->rect, piel, rebanada(0).translated(1, 0));
    if (elemento == CE_Header)
        pintarSeccion(opcion, pintor, widget);
}

void EncabezadoPiel::pintarSeccion(const QStyleOption* opcion, QPainter* pintor, const QWidget* widget) const
{
    const auto* o = qstyleoption_cast<const QStyleOptionHeader*>(opcion);
    if (!o)
        return;
    const QRect r = o->rect;
    const int w = rebanada(0).width();
    const bool apretada = o->state & State_Sunken;
    const bool resaltada = apretada || (o->state & State_MouseOver);
    // Index of the state's first slice; its middle is look + 1 and its right edge look + 2. A
    // pressed section also counts as highlighted, which gives it colorResalte.
    const int look = apretada ? 6 : (resaltada ? 3 : 0);
    // At rest no middle is drawn, and the fill from drawControl shows between the edges.
    if (resaltada)
        pintor->drawPixmap(QRect(r.left() + w, r.top(), r.width() - 2 * w, r.height()), piel, rebanada(look + 1));
    pintor->drawPixmap(QRect(r.left(), r.top(), w, r.height()), piel, rebanada(look));
    pintor->drawPixmap(QRect(r.left() + r.width() - w, r.top(), w, r.height()), piel, rebanada(look + 2));

    QFont fuente = widget ? widget->font() : pintor->font();
    fuente.setBold(negrita);
    pintor->setFont(fuente);
    const QFontMetrics medidas(fuente);
    const int lado = pixelMetric(PM_SmallIconSize, o, widget);
    const bool conIcono = !o->icon.isNull();
    const int iw = conIcono ? lado : 0;
    // A section of 100 pixels with an icon of 16 leaves 66 for the caption.
    const QString texto = Recortar_Texto(medidas, o->text, r.width() - 18 - iw);
    const int tw = medidas.horizontalAdvance(texto);
    const Colocacion c = colocar(r.left(), r.left() + r.width(), tw, iw, o->textAlignment, conIcono, iconoDerecha);
    const int corrido = apretada ? 1 : 0;  // a pressed section's contents sink by one pixel
    const int medio = r.top() + r.height() / 2;
    // In a section too narrow for it the icon is left out, while the caption is still drawn.
    if (conIcono && iw <= r.width() - 5 && c.icono >= r.left())
        o->icon.paint(pintor, QRect(c.icono + corrido, nint(medio - lado / 2.0) + corrido, lado, lado));
    pintor->setPen(resaltada ? colorResalte : colorNormal);
    // drawText takes the baseline, so the ascent is added to the top of the centred line.
    pintor->drawText(QPoint(c.texto + corrido, nint(medio - medidas.height() / 2.0) + medidas.ascent() + corrido),
                     texto);
}

QSize EncabezadoPiel::sizeFromContents(ContentsType tipo, const QStyleOption* opcion, const QSize& tamano,
                                       const QWidget* widget) const
{
    QSize s = QProxyStyle::sizeFromContents(tipo, opcion, tamano, widget);
    if (tipo == CT_HeaderSection && !piel.isNull())
        s.setHeight(piel.height());
    return s;
}

}  // namespace forrax::ui
