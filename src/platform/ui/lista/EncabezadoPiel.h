#pragma once

#include <QColor>
#include <QPixmap>
#include <QProxyStyle>

class QFontMetrics;

namespace forrax::ui {

// The text cut at the right so that it fits the width, ending in "..."; the empty
// text when not even one character fits with it.
QString Recortar_Texto(const QFontMetrics& medidas, const QString& texto, int ancho);

// Draws the sections of a grid's header from a skin picture: nine slices of equal
// width side by side (normal left edge, middle, right edge; the same when the
// pointer is over a section; the same while a section is pressed), each stretched
// to its place. Without a picture the header keeps the look of its base style.
class EncabezadoPiel : public QProxyStyle {
    Q_OBJECT
public:
    EncabezadoPiel();

    QPixmap piel;
    bool iconoDerecha = false;  // the icon after the caption instead of before it
    QColor colorNormal = Qt::black;
    QColor colorResalte = Qt::black;  // a section under the pointer or pressed
    bool negrita = false;

    void drawControl(ControlElement elemento, const QStyleOption* opcion, QPainter* pintor,
                     const QWidget* widget) const override;
    // The skin's height is the header's.
    QSize sizeFromContents(ContentsType tipo, const QStyleOption* opcion, const QSize& tamano,
                           const QWidget* widget) const override;

private:
    QRect rebanada(int k) const;
    void pintarSeccion(const QStyleOption* opcion, QPainter* pintor, const QWidget* widget) const;
};

}  // namespace forrax::ui
