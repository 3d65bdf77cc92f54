#pragma once

#include <QFont>
#include <QRect>
#include <QVector>

#include "util/clsTablePrintL.h"

namespace forrax::print {
class ImpresionHoja;
}  // namespace forrax::print

namespace forrax::util {

// Draws the parts of one page of a table printer's table: the header rows, a run of
// body rows and the footer row, with their merges and pictures. Lengths come in
// twips; rectangles, lines and texts are placed in whole device units.
class ImpresionTablaDibujo {
public:
    ImpresionTablaDibujo(const clsTablePrintL& tabla, print::ImpresionHoja& hoja);

    const clsTablePrintL::Alturas& alturas() const { return alturas_; }

    void encabezado(double arriba);
    void cuerpo(int primera, int ultima, double arriba);
    void pie(double arriba);

private:
    QString texto(int fila, int col) const { return t_.texts_[fila * t_.cols_ + col]; }
    QString textoEncabezado(int fila, int col) const { return t_.headerTexts_[fila * t_.cols_ + col]; }
    void usarFuente(const QFont& fuente);
    void usarPluma(int grosor);
    void contorno(int izquierda, int arriba, int derecha, int abajo);
    // The text vertically centred on the cell; one wider than the cell starts at its
    // left edge and is cut at its right edge, whatever the alignment.
    void textoCelda(QRect celda, int alineacion, const QString& texto);
    void imagen(const QPixmap& imagen, int col, const QRect& celda);
    bool desborda(int fila, int desde, int col) const;
    int px(double twipsY) const;

    const clsTablePrintL& t_;
    print::ImpresionHoja& hoja_;
    clsTablePrintL::Alturas alturas_;
    QFont base_;
    QVector<int> bordes_;       // left edge of each column in device units, and the table's right edge
    QVector<double> bordesTw_;  // the same in twips
    int margenCelda_ = 0;
};

}  // namespace forrax::util
