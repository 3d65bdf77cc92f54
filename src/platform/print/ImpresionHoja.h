#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;
class QPaintDevice;
class QPixmap;

namespace forrax {
class AppError;
}

namespace forrax::print {

// A drawing surface as the printing routines use the printer: lengths in twips
// (1440 per inch) from the top left corner of the printable area, a current
// position, a font and a drawing colour. The painter must be active on its device.
class ImpresionHoja {
public:
    static constexpr double kTwipsPorPulgada = 1440.0;
    // Pictures and widths taken from the screen count 15 twips per pixel (96 per inch).
    static constexpr double kTwipsPorPixelPantalla = 15.0;

    explicit ImpresionHoja(QPainter& painter);

    QPainter& painter() const { return painter_; }

    // Device units of a length in twips, and back.
    double aPixelesX(double twips) const { return twips * dpiX_ / kTwipsPorPulgada; }
    double aPixelesY(double twips) const { return twips * dpiY_ / kTwipsPorPulgada; }
    double aTwipsX(double pixeles) const { return pixeles * kTwipsPorPulgada / dpiX_; }
    double aTwipsY(double pixeles) const { return pixeles * kTwipsPorPulgada / dpiY_; }

    // The printable area.
    double ScaleWidth() const;
    double ScaleHeight() const;

    double CurrentX = 0;
    double CurrentY = 0;
    QColor ForeColor = Qt::black;

    const QFont& Font() const { return font_; }
    void setFont(const QFont& font);

    // Height and width of a text with its own line breaks, in twips.
    double TextHeight(const QString& text) const { return TextHeight(text, font_); }
    double TextHeight(const QString& text, const QFont& font) const;
    double TextWidth(const QString& text, const QFont& font) const;
    // Height of a text in whole device units, as the cell texts are placed.
    int alturaPixeles(const QString& text, const QFont& font) const;

    // Prints the text at the current position in the font and colour of the surface,
    // then moves to the start of the next line.
    void Print(const QString& text);
    // Writes a text in the font and colour of the surface inside a band of the page
    // (in twips), aligned in it; the current position does not move.
    void escribir(const QString& text, const QRectF& banda, Qt::Alignment alineacion);
    // Draws a line between two points in the drawing colour, one screen pixel wide.
    void Line(double x1, double y1, double x2, double y2);
    // Paints a picture at its own size with its top left corner at (x, y).
    void PaintPicture(const QPixmap& picture, double x, double y);

    // Starts a new sheet on a paged device (a printer); other surfaces have no sheets,
    // and the call returns false.
    bool NewPage();
    // The number of the sheet being drawn, from 1.
    int Page() const { return page_; }

    // Lines of a text as the surface breaks them: CR LF, LF and CR each end a line.
    static QStringList lineas(const QString& text);

private:
    // Metrics of the font measured last: tables measure cell after cell in one font.
    const QFontMetricsF& medidas(const QFont& font) const;

    QPainter& painter_;
    QPaintDevice* device_;
    double dpiX_;
    double dpiY_;
    QFont font_;
    int page_ = 1;
    mutable QFont fuenteMedida_;
    mutable std::optional<QFontMetricsF> medidas_;
};

// The failure of a printer that cannot start or go on with a job: error 482.
AppError errorImpresora();

// Size in twips of a picture taken from the screen.
double anchoTwips(const QPixmap& picture);
double altoTwips(const QPixmap& picture);

}  // namespace forrax::print
