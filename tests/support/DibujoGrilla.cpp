/*
 * Renders the row viewport into an image and compares the kSangria-wide strip at the left of one
 * cell, pixel by pixel, with a single reference colour.
 */
#include "support/DibujoGrilla.h"

#include <QImage>
#include <QTreeView>

#include "platform/ui/grid/DelegadoGrilla.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::test {

int puntosDelBotonExpandir(const ui::ReportGrid& grilla, int fila, int columna)
{
    const QTreeView* vista = grilla.vistaFilas();
    const QImage imagen = vista->viewport()->grab().toImage();
    const QRect celda = vista->visualRect(vista->model()->index(fila, columna));
    const QRect boton(celda.left(), celda.top(), ui::DelegadoGrilla::kSangria, celda.height());
    // The strip's top-left pixel serves as the background, so the count holds only while the
    // button leaves that corner unpainted.
    const QRgb fondo = imagen.pixel(boton.topLeft());
    int puntos = 0;
    for (int y = boton.top(); y <= boton.bottom(); ++y)
        for (int x = boton.left(); x <= boton.right(); ++x)
            puntos += imagen.pixel(x, y) != fondo ? 1 : 0;
    return puntos;
}

}  // namespace forrax::test
