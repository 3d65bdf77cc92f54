#pragma once

#include <QRectF>
#include <QString>
#include <QVector>

namespace forrax::test {

// The text of a PDF file as pdftotext reads it, the pages separated by form feeds;
// empty when the file cannot be read.
QString textoPdf(const QString& archivo);

// Each word of a PDF file with its page (from 1), its box and the page's width, in points.
struct PalabraPdf {
    int pagina = 0;
    QRectF caja;
    QString texto;
    double anchoPagina = 0;
};
QVector<PalabraPdf> palabrasPdf(const QString& archivo);

// The words that reach over the word before them on their line: the whole text of a
// cell drawn wider than its cell, cut on the page but not in the file's text.
QStringList palabrasEncimadas(const QVector<PalabraPdf>& palabras);

// Prints the next print preview window that opens to a PDF file and closes it: the
// way a user prints what the preview shows.
void imprimirVistaPreviaEn(const QString& archivo);

}  // namespace forrax::test
