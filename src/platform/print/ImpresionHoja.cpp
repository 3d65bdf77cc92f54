/*
 * Draws text, lines and pictures through a QPainter at positions given in twips, and measures text
 * for the layout. Lengths are converted with the resolution read from the device at construction;
 * measures go the other way, from device units to twips. Print and NewPage move the current
 * position, the other drawing calls do not. Heights come from counting line breaks and drawing
 * from splitting at them, so both must follow the same rule or texts would overrun their measured
 * place.
 */
#include "platform/print/ImpresionHoja.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QRegularExpression>

#include "platform/base/AppError.h"

namespace forrax::print {

namespace {

// Lines of a text, counted without splitting it: heights are measured cell after cell.
int cuantasLineas(const QString& text)
{
    // An empty text counts as one line. In "a\r\nb" the CR is passed over and the LF counted,
    // which gives 2.
    int lineas = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool crSolo = text[i] == QLatin1Char('\r') && (i + 1 == text.size() || text[i + 1] != QLatin1Char('\n'));
        if (text[i] == QLatin1Char('\n') || crSolo)
            ++lineas;
    }
    return lineas;
}

}  // namespace

// The device is read from the painter and the resolution from the device, so the painter must have
// begun already and device_ must stay declared before both resolutions.
ImpresionHoja::ImpresionHoja(QPainter& painter)
    : painter_(painter)
    , device_(painter.device())
    , dpiX_(device_->logicalDpiX())
    , dpiY_(device_->logicalDpiY())
    , font_(painter.font())
{
}

double ImpresionHoja::ScaleWidth() const
{
    return aTwipsX(device_->width());
}

double ImpresionHoja::ScaleHeight() const
{
    return aTwipsY(device_->height());
}

void ImpresionHoja::setFont(const QFont& font)
{
    font_ = font;
    painter_.setFont(font);
}

QStringList ImpresionHoja::lineas(const QString& text)
{
    // CR LF comes first in the pattern; otherwise the pair would count as two breaks.
    static const QRegularExpression saltos(QStringLiteral("\r\n|\n|\r"));
    return text.split(saltos);
}

const QFontMetricsF& ImpresionHoja::medidas(const QFont& font) const
{
    // Rebuilt only when the font changes. The reference returned holds until a call with another
    // font.
    if (!medidas_ || font != fuenteMedida_) {
        medidas_.emplace(font, device_);
        fuenteMedida_ = font;
    }
    return *medidas_;
}

double ImpresionHoja::TextHeight(const QString& text, const QFont& font) const
{
    // Two lines of 50 units at 300 dpi are 100 * 1440 / 300 = 480 twips.
    return aTwipsY(cuantasLineas(text) * medidas(font).lineSpacing());
}

double ImpresionHoja::TextWidth(const QString& text, const QFont& font) const
{
    qreal ancho = 0;
    for (const QString& linea : lineas(text))
        ancho = qMax(ancho, medidas(font).horizontalAdvance(linea));
    return aTwipsX(ancho);
}

int ImpresionHoja::alturaPixeles(const QString& text, const QFont& font) const
{
    // Rounded after multiplying, so errors do not add up: three lines of 10.4 give 31, not 30.
    return qRound(cuantasLineas(text) * medidas(font).lineSpacing());
}

void ImpresionHoja::Print(const QString& text)
{
    const double alto = TextHeight(text);
    // Each line of the text starts at CurrentX, and without word wrap a long one runs on past the
    // edge.
    escribir(text, QRectF(CurrentX, CurrentY, ScaleWidth() * 4, alto), Qt::AlignLeft);
    CurrentX = 0;
    CurrentY += alto;
}

void ImpresionHoja::escribir(const QString& text, const QRectF& banda, Qt::Alignment alineacion)
{
    painter_.save();
    painter_.setFont(font_);
    painter_.setPen(ForeColor);
    const QRectF destino(aPixelesX(banda.left()), aPixelesY(banda.top()), aPixelesX(banda.width()),
                         aPixelesY(banda.height()));
    painter_.drawText(destino, alineacion | Qt::AlignTop | Qt::TextDontClip, lineas(text).join(QLatin1Char('\n')));
    painter_.restore();
}

void ImpresionHoja::Line(double x1, double y1, double x2, double y2)
{
    painter_.save();
    // At 600 dpi the pen is 15 * 600 / 1440 = 6.25 units wide.
    painter_.setPen(QPen(ForeColor, aPixelesX(kTwipsPorPixelPantalla)));
    painter_.drawLine(QPointF(aPixelesX(x1), aPixelesY(y1)), QPointF(aPixelesX(x2), aPixelesY(y2)));
    painter_.restore();
}

void ImpresionHoja::PaintPicture(const QPixmap& picture, double x, double y)
{
    const QRectF destino(aPixelesX(x), aPixelesY(y), aPixelesX(anchoTwips(picture)), aPixelesY(altoTwips(picture)));
    painter_.drawPixmap(destino, picture, QRectF(QPointF(0, 0), QSizeF(picture.size())));
}

bool ImpresionHoja::NewPage()
{
    auto* paginado = dynamic_cast<QPagedPaintDevice*>(device_);
    if (!paginado)
        return false;
    if (!paginado->newPage())
        throw errorImpresora();
    // Counted only once the device has accepted the new sheet, so a failure leaves the number and
    // the position as they were.
    ++page_;
    CurrentX = 0;
    CurrentY = 0;
    return true;
}

AppError errorImpresora()
{
    return AppError(482, QStringLiteral("Error de impresora"));
}

double anchoTwips(const QPixmap& picture)
{
    // Dividing by the pixel ratio gives the size seen on screen: 200 pixels at ratio 2 count as
    // 100, or 1500 twips.
    return picture.width() / picture.devicePixelRatio() * ImpresionHoja::kTwipsPorPixelPantalla;
}

double altoTwips(const QPixmap& picture)
{
    return picture.height() / picture.devicePixelRatio() * ImpresionHoja::kTwipsPorPixelPantalla;
}

}  // namespace forrax::print
