#pragma once

#include <memory>

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QVector>

#include "platform/ui/grid/VistaGrilla.h"

class QPrinter;
class QWidget;

namespace forrax::util {

class ImpresionHoja;
class clsTablePrintL;

// Prints a list as a paged table: a picture in the top right corner and up to two
// title lines on the first page, the list's column headers on every page, its rows,
// and a closing footer text below the table. Font sizes of 0 mean 8.
class PrintListView : public QObject {
    Q_OBJECT
public:
    explicit PrintListView(QObject* parent = nullptr);
    ~PrintListView() override;

    QString TextEncabezado1;  // not printed when empty
    QString TextEncabezado2;
    QColor ColorEncabezado1 = Qt::black;
    QColor ColorEncabezado2 = Qt::black;
    quint8 SizeEncabezado1 = 0;
    quint8 SizeEncabezado2 = 0;
    QString TextPiePagina;  // printed below the table; not printed when empty
    QColor ColorPiePagina = Qt::black;
    quint8 SizePiePagina = 0;
    bool AjustarColumnas = false;  // scale the columns to fill the page width less 2 cm
    bool PrinterIconos = false;    // print each row's icon in the first column
    int Orientacion = 0;           // 1 portrait, 2 landscape, 0 the printer's own
    QPixmap Imagen;                // the picture of the top right corner; none when null
    QVector<QPixmap> Iconos;       // the small icon of each row of the list, by row
    QFont Fuente;                  // the list's font; the application's font unless set

    // Prints the list on the printer and ends the job. On a failure the job is
    // discarded and the failure shown in a message box titled "Error"; then false.
    // A non-empty Enc takes the place of both title lines.
    bool ImprimirListView(const ui::VistaGrilla& lista, QPrinter& printer, const QString& Enc = {});
    // Draws the list from the current position of a surface whose job the caller
    // keeps open, to print more on it; raises the failures.
    void ImprimirListView(const ui::VistaGrilla& lista, ImpresionHoja& hoja, const QString& Enc = {});
    // Shows the printout in a print preview window, from which the user prints it.
    void VistaPrevia(const ui::VistaGrilla& lista, QWidget* parent, const QString& Enc = {});

    // The table printer of the last print run.
    clsTablePrintL* CTPL() const { return ctpl_.get(); }

private:
    bool imprimirEnImpresora(const ui::VistaGrilla& lista, QPrinter& printer, const QString& Enc);
    void CTPL_NewPage(ImpresionHoja& objOutput, bool& TopMarginAlreadySet, bool& bCancel, int lLastPrintedRow);
    void Imprimir_Encabezados(ImpresionHoja& hoja, const QString& Enc);

    std::unique_ptr<clsTablePrintL> ctpl_;
};

}  // namespace forrax::util
