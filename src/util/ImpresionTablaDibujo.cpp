#include "util/ImpresionTablaDibujo.h"

#include <algorithm>
#include <functional>

#include <QPainter>
#include <QPen>

#include "platform/print/ImpresionHoja.h"

namespace forrax::util {

namespace {

Qt::Alignment alineacionQt(int alineacion)
{
    switch (alineacion) {
    case 1: return Qt::AlignHCenter;
    case 2: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

// Where the two kinds of merge meet, a run down a column wins: a cell that such a
// run hides or closes neither starts nor joins a run across its row.
struct Fusiones {
    std::function<bool(int, int)> ocultaAbajo;  // hidden: the row below carries the same text
    int primera = 0;

    bool sola(int fila, int col) const
    {
        return !ocultaAbajo(fila, col) && !(fila > primera && ocultaAbajo(fila - 1, col));
    }
};

}  // namespace

ImpresionTablaDibujo::ImpresionTablaDibujo(const clsTablePrintL& tabla, print::ImpresionHoja& hoja)
    : t_(tabla)
    , hoja_(hoja)
    , alturas_(tabla.medirAlturas(hoja))
    , base_(hoja.Font())
{
    int borde = qRound(hoja.aPixelesX(t_.MarginLeft));
    double bordeTw = t_.MarginLeft;
    for (int c = 0; c < t_.cols_; ++c) {
        bordes_.append(borde);
        bordesTw_.append(bordeTw);
        borde += qRound(hoja.aPixelesX(t_.colWidth_[c]));
        bordeTw += t_.colWidth_[c];
    }
    bordes_.append(borde);
    bordesTw_.append(bordeTw);
    margenCelda_ = qRound(hoja.aPixelesX(t_.CellXOffset));
    hoja_.painter().setBrush(Qt::NoBrush);
}

int ImpresionTablaDibujo::px(double twipsY) const
{
    return qRound(hoja_.aPixelesY(twipsY));
}

void ImpresionTablaDibujo::usarFuente(const QFont& fuente)
{
    if (fuente != hoja_.Font())
        hoja_.setFont(fuente);
}

void ImpresionTablaDibujo::usarPluma(int grosor)
{
    hoja_.painter().setPen(QPen(hoja_.ForeColor, grosor));
}

void ImpresionTablaDibujo::contorno(int izquierda, int arriba, int derecha, int abajo)
{
    hoja_.painter().drawRect(QRect(izquierda, arriba, derecha - izquierda, abajo - arriba));
}

void ImpresionTablaDibujo::textoCelda(QRect celda, int alineacion, const QString& texto)
{
    const int alto = hoja_.alturaPixeles(texto, hoja_.Font());
    // Integer division truncates towards zero: a text taller than its cell moves up.
    celda.setTop(celda.top() + (celda.height() - alto) / 2);
    if (celda.width() <= 0 || celda.height() <= 0)
        return;
    // A text wider than its cell keeps its beginning: a right-aligned number cut at
    // the left would read as another number.
    const bool cabe = hoja_.aPixelesX(hoja_.TextWidth(texto, hoja_.Font())) <= celda.width();
    QString lineas = print::ImpresionHoja::lineas(texto).join(QLatin1Char('\n'));
    hoja_.painter().drawText(celda, Qt::AlignTop | (cabe ? alineacionQt(alineacion) : Qt::AlignLeft), lineas);
}

void ImpresionTablaDibujo::encabezado(double arriba)
{
    const int filas = t_.headerRows_;
    const int cols = t_.cols_;
    usarPluma(t_.HeaderLineThickness);
    Fusiones fusiones { [&](int h, int c) {
        return t_.mergeHeaderCol_[c] && h < filas - 1 && textoEncabezado(h, c) == textoEncabezado(h + 1, c);
    } };
    QVector<int> inicioColumna(cols, -1);
    for (int h = 0; h < filas; ++h) {
        int inicioFila = -1;
        for (int c = 0; c < cols; ++c) {
            if (fusiones.ocultaAbajo(h, c)) {
                if (inicioColumna[c] < 0)
                    inicioColumna[c] = h;
                continue;
            }
            if (t_.mergeHeaderRow_[h] && c < cols - 1 && fusiones.sola(h, c) && fusiones.sola(h, c + 1)
                && textoEncabezado(h, c) == textoEncabezado(h, c + 1)) {
                if (inicioFila < 0)
                    inicioFila = bordes_[c];
                continue;
            }
            const int filaInicial = inicioColumna[c] < 0 ? h : inicioColumna[c];
            inicioColumna[c] = -1;
            const bool cierraFusion = inicioFila >= 0;
            const int izquierda = cierraFusion ? inicioFila : bordes_[c];
            inicioFila = -1;
            const int y0 = px(arriba + filaInicial * alturas_.encabezado);
            const int y1 = px(arriba + (h + 1) * alturas_.encabezado);
            const int i = h * cols + c;
            usarFuente(t_.fuente(t_.headerFonts_[i], base_));
            contorno(izquierda, y0, bordes_[c + 1], y1);
            const int alineacion = t_.CenterMergedHeader && cierraFusion ? 1 : t_.colAlignment_[c];
            textoCelda(QRect(QPoint(izquierda + margenCelda_, y0), QPoint(bordes_[c + 1] - margenCelda_ - 1, y1 - 1)),
                       alineacion, t_.headerTexts_[i]);
        }
    }
}

void ImpresionTablaDibujo::cuerpo(int primera, int ultima, double arriba)
{
    if (primera > ultima)
        return;
    const int cols = t_.cols_;
    usarPluma(t_.LineThickness);
    Fusiones fusiones { [&](int r, int c) {
                           return t_.mergeCol_[c] && r < ultima && texto(r, c) == texto(r + 1, c);
                       },
                        primera };
    auto borde = [&](int fila) { return px(arriba + (fila - primera) * alturas_.cuerpo); };
    // The column where each row's run across began, -1 for none.
    QVector<int> inicioFila(ultima - primera + 1, -1);
    for (int c = 0; c < cols; ++c) {
        int y0 = borde(primera);
        for (int r = primera; r <= ultima; ++r) {
            const int y1 = borde(r + 1);
            if (fusiones.ocultaAbajo(r, c))
                continue;
            int& inicio = inicioFila[r - primera];
            // A run across a row reads from where it begins: a group caption over
            // the whole row sits at the left of a table whose last column is right-aligned.
            const int desde = inicio < 0 ? c : inicio;
            const bool mismoTexto = c < cols - 1 && t_.mergeRow_[r] && fusiones.sola(r, c)
                && fusiones.sola(r, c + 1) && texto(r, c) == texto(r, c + 1);
            const bool sigue = c < cols - 1 && (mismoTexto || desborda(r, desde, c));
            if (sigue) {
                if (inicio < 0)
                    inicio = c;
                y0 = y1;
                continue;
            }
            inicio = -1;
            const int i = r * cols + desde;
            usarFuente(t_.fuente(t_.fonts_[i], base_));
            const QRect celda(QPoint(bordes_[desde] + margenCelda_, y0),
                              QPoint(bordes_[c + 1] - margenCelda_ - 1, y1 - 1));
            if (!t_.pictures_[i].isNull())
                imagen(t_.pictures_[i], desde, celda);
            contorno(bordes_[desde], y0, bordes_[c + 1], y1);
            textoCelda(celda, t_.colAlignment_[desde], t_.texts_[i]);
            y0 = y1;
        }
    }
}

// Whether the text of the cell at `desde`, wider than the columns from there to `col`,
// runs on into the next cell, which is free for it.
bool ImpresionTablaDibujo::desborda(int fila, int desde, int col) const
{
    const int i = fila * t_.cols_ + desde;
    if (t_.texts_[i].isEmpty() || col + 1 >= desde + t_.ColumnasLibres(fila, desde))
        return false;
    const double ancho = hoja_.aPixelesX(hoja_.TextWidth(t_.texts_[i], t_.fuente(t_.fonts_[i], base_)));
    return ancho > bordes_[col + 1] - bordes_[desde] - 2 * margenCelda_;
}

// A cell's picture at its own size, centred on the cell's height and cut to the
// cell; placed by the column's alignment.
void ImpresionTablaDibujo::imagen(const QPixmap& imagen, int col, const QRect& celda)
{
    const double ancho = print::anchoTwips(imagen);
    const double alto = print::altoTwips(imagen);
    const double anchoColumna = t_.colWidth_[col];
    const double anchoVisible = std::min(ancho, anchoColumna - 2 * t_.CellXOffset);
    if (anchoVisible <= 0 || ancho <= 0 || alto <= 0)
        return;
    const double altoCelda = hoja_.aTwipsY(celda.height());
    const double altoVisible = std::min(alto, altoCelda);
    const double y = hoja_.aTwipsY(celda.top()) + (altoCelda - altoVisible) / 2;
    double x = hoja_.aTwipsX(celda.left());
    if (t_.colAlignment_[col] == 2)
        x = bordesTw_[col] + anchoColumna - t_.CellXOffset - ancho;
    else if (t_.colAlignment_[col] == 1)
        x = bordesTw_[col] + (anchoColumna - ancho) / 2;
    const QRectF destino(hoja_.aPixelesX(x), hoja_.aPixelesY(y), hoja_.aPixelesX(anchoVisible),
                         hoja_.aPixelesY(altoVisible));
    const QRectF origen(0, 0, imagen.width() * anchoVisible / ancho, imagen.height() * altoVisible / alto);
    hoja_.painter().drawPixmap(destino, imagen, origen);
}

void ImpresionTablaDibujo::pie(double arriba)
{
    const int cols = t_.cols_;
    usarPluma(t_.FooterLineThickness);
    const int y0 = px(arriba);
    const int y1 = px(arriba + alturas_.pie);
    contorno(qRound(hoja_.aPixelesX(t_.MarginLeft)), y0, qRound(hoja_.aPixelesX(bordesTw_[cols])), y1);
    for (int c = 0; c < cols; ++c) {
        usarFuente(t_.fuente(t_.footerFonts_[c], base_));
        textoCelda(QRect(QPoint(bordes_[c] + margenCelda_, y0), QPoint(bordes_[c + 1] - margenCelda_ - 1, y1 - 1)),
                   t_.colAlignment_[c], t_.footerTexts_[c]);
        if (c > 0) {
            const int x = qRound(hoja_.aPixelesX(bordesTw_[c]));
            hoja_.painter().drawLine(x, y0, x, y1);
        }
    }
}

}  // namespace forrax::util
