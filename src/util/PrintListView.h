#pragma once

#include <memory>

#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QVector>

#include "platform/ui/grid/VistaGrilla.h"
#include "util/AjustesHoja.h"

class QPrinter;
class QWidget;

namespace forrax::print {
class ImpresionHoja;
}  // namespace forrax::print

namespace forrax::util {

class clsTablePrintL;

// Prints a list as a paged table: a picture in the top right corner and up to two
// title lines on the first page, the list's column headers on every page, its rows,
// and a closing footer text below the table. Empty titles and footer are not
// printed; fitted columns fill the page's width less 2 cm.
class PrintListView : public QObject, public AjustesHoja {
    Q_OBJECT
public:
    explicit PrintListView(QObject* parent = nullptr);
    ~PrintListView() override;

    bool PrinterIconos = false;    // print each row's icon in the first column
    QPixmap Imagen;                // the picture of the top right corner; none when null
    QVector<QPixmap> Iconos;       // the small icon of each row of the list, by row
    QFont Fuente;                  // the list's font; the application's font unless set

    // Prints the list on the printer and ends the job. On a failure the job is
    // discarded and the failure goes up to the window that prints, which tells it.
    // A non-empty Enc takes the place of both title lines.
    void ImprimirListView(const ui::VistaGrilla& lista, QPrinter& printer, const QString& Enc = {});
    // Draws the list from the current position of a surface whose job the caller
    // keeps open, to print more on it; raises the failures.
    void ImprimirListView(const ui::VistaGrilla& lista, print::ImpresionHoja& hoja, const QString& Enc = {});
    // Shows the printout in a print preview window, from which the user prints it; a
    // failure of the drawing is told by the window `parent`.
    void VistaPrevia(const ui::VistaGrilla& lista, QWidget* parent, const QString& Enc = {});

    // The table printer of the last print run.
    clsTablePrintL* CTPL() const { return ctpl_.get(); }

private:
    void imprimirEnImpresora(const ui::VistaGrilla& lista, QPrinter& printer, const QString& Enc);
    void CTPL_NewPage(print::ImpresionHoja& objOutput, bool& TopMarginAlreadySet, bool& bCancel, int lLastPrintedRow);
    void Imprimir_Encabezados(print::ImpresionHoja& hoja, const QString& Enc);

    std::unique_ptr<clsTablePrintL> ctpl_;
};

}  // namespace forrax::util
