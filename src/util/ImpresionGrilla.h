#pragma once

#include <QFont>
#include <QObject>
#include <QPageLayout>
#include <QString>

#include "platform/ui/grid/VistaGrilla.h"

class QPrinter;
class QWidget;

namespace forrax::print {
class ImpresionHoja;
}  // namespace forrax::print

namespace forrax::util {

// Prints what a grid shows (its shown columns, displayed rows, group rows, summary
// records and footer row) as a paged table across the page's width, with a page
// header on top of every page and two footer texts at the foot of every page.
// Nothing is cut: numbers print whole, names break between words, and a portrait
// page turns to landscape when the columns need more than its width.
class ImpresionGrilla : public QObject {
    Q_OBJECT
public:
    explicit ImpresionGrilla(QObject* parent = nullptr);

    QString Encabezado;     // may hold line breaks; centred
    QFont FuenteEncabezado;  // bold 12 unless set
    QString PieIzquierda;
    QString PieDerecha;
    QFont Fuente;  // the grid's font; the application's font unless set
    QPageLayout::Orientation Orientacion = QPageLayout::Portrait;

    // Prints on the printer and ends the job. On a failure the job is discarded and
    // the failure goes up to the window that prints, which tells it.
    void Imprimir(const ui::VistaGrilla& grilla, QPrinter& printer);
    // Draws on a surface whose job the caller keeps; raises the failures.
    void Imprimir(const ui::VistaGrilla& grilla, print::ImpresionHoja& hoja);
    // The grid's print preview, from which the user prints; a failure of the drawing is
    // told by the window `parent`.
    void VistaPrevia(const ui::VistaGrilla& grilla, QWidget* parent);

private:
    void imprimirEnImpresora(const ui::VistaGrilla& grilla, QPrinter& printer);
    void girarSiNoCabe(const ui::VistaGrilla& grilla, QPrinter& printer) const;
    void encabezadoPagina(print::ImpresionHoja& hoja);
    void piePagina(print::ImpresionHoja& hoja);
    double altoPie(const print::ImpresionHoja& hoja) const;
};

// Under the heading `encabezado`, the program's footers: its name and today's date at
// the left, the company's name, address, phone and e-mail at the right.
void piesDelPrograma(ImpresionGrilla& impresion, const QString& encabezado);

}  // namespace forrax::util
