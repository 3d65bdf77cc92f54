/*
 * Lays out one list printout: the picture at a fixed place, then titles, table and footer one
 * below the other through CurrentY. Printing and preview both come down to imprimirEnImpresora,
 * which opens a job and hands its surface to the drawing overload. That overload makes a new
 * clsTablePrintL for each run, whose NewPage signal comes back here to start the next sheet.
 */
#include "util/PrintListView.h"

#include <QGuiApplication>
#include <QPrinter>

#include "platform/print/ImpresionHoja.h"
#include "platform/print/ImpresionTrabajo.h"
#include "util/ImpresionTablaLista.h"
#include "util/ImpresionVistaPrevia.h"
#include "util/clsTablePrintL.h"

namespace forrax::util {

namespace {

constexpr double kMargen = 567;           // 1 cm
constexpr double kMargenesAjuste = 1134;  // 2 cm
constexpr double kImagenX = 10000;
constexpr double kImagenY = 20;
constexpr double kSeparacion = 250;

QPageLayout::Orientation orientacion(int valor, QPageLayout::Orientation actual)
{
    switch (valor) {
    case 1: return QPageLayout::Portrait;
    case 2: return QPageLayout::Landscape;
    default: return actual;
    }
}

void imprimirLinea(print::ImpresionHoja& hoja, const QString& texto, quint8 tamano, const QColor& color)
{
    QFont fuente = hoja.Font();
    // The footer's measuring in ImprimirListView repeats this rule for size 0 and must agree with
    // it.
    fuente.setPointSize(tamano == 0 ? 8 : tamano);
    hoja.setFont(fuente);
    hoja.ForeColor = color;
    hoja.Print(texto);
}

}  // namespace

PrintListView::PrintListView(QObject* parent)
    : QObject(parent)
    , Fuente(QGuiApplication::font())
{
}

// Defined here, where clsTablePrintL is complete, as the unique_ptr needs to delete it.
PrintListView::~PrintListView() = default;

void PrintListView::ImprimirListView(const ui::VistaGrilla& lista, QPrinter& printer, const QString& Enc)
{
    // Comes before the job opens, so that the first page already has the orientation.
    printer.setPageOrientation(orientacion(Orientacion, printer.pageLayout().orientation()));
    imprimirEnImpresora(lista, printer, Enc);
}

void PrintListView::imprimirEnImpresora(const ui::VistaGrilla& lista, QPrinter& printer, const QString& Enc)
{
    print::ImpresionTrabajo trabajo(printer);
    print::ImpresionHoja hoja(trabajo.painter());
    ImprimirListView(lista, hoja, Enc);
    // An exception from the drawing skips this call and leaves the job to the destructor of
    // trabajo.
    trabajo.terminar();
}

void PrintListView::ImprimirListView(const ui::VistaGrilla& lista, print::ImpresionHoja& hoja, const QString& Enc)
{
    // Destroys the previous run's table and its connection with it; a pointer kept from CTPL()
    // dangles from here on.
    ctpl_ = std::make_unique<clsTablePrintL>();
    connect(ctpl_.get(), &clsTablePrintL::NewPage, this, &PrintListView::CTPL_NewPage);
    if (!Imagen.isNull())
        hoja.PaintPicture(Imagen, kImagenX, kImagenY);
    Imprimir_Encabezados(hoja, Enc);
    // Unfitted columns keep their own widths, but never run past the page.
    const double disponible = hoja.ScaleWidth() - kMargenesAjuste;
    Copiar_ListView_A_Tabla(*ctpl_, lista, Fuente, AjustarColumnas ? disponible : -1,
                            PrinterIconos ? Iconos : QVector<QPixmap>(), hoja, disponible);
    ctpl_->MarginBottom = kMargen;
    ctpl_->MarginLeft = kMargen;
    ctpl_->MarginTop = kMargen;
    hoja.CurrentY += ctpl_->MarginTop;
    hoja.ForeColor = Qt::black;
    ctpl_->DrawTable(hoja, 0, 1);
    if (!TextPiePagina.isEmpty()) {
        hoja.CurrentX = 0;
        hoja.CurrentY += 2 * kSeparacion;
        // A footer text that would run off the sheet goes to the top of a new one.
        QFont fuente = hoja.Font();
        fuente.setPointSize(SizePiePagina == 0 ? 8 : SizePiePagina);
        // On a sheet 15000 high, a text 300 high at 14800 would end at 15100, so a new page is
        // asked for. If NewPage gives false, CurrentY stays and the text prints where it is.
        if (hoja.CurrentY + hoja.TextHeight(TextPiePagina, fuente) > hoja.ScaleHeight() && hoja.NewPage())
            hoja.CurrentY = ctpl_->MarginTop;
        imprimirLinea(hoja, TextPiePagina, SizePiePagina, ColorPiePagina);
    }
}

void PrintListView::VistaPrevia(const ui::VistaGrilla& lista, QWidget* parent, const QString& Enc)
{
    // The lambda holds lista and Enc by reference, so it may run only while this call lasts. Any
    // orientation value other than 1 or 2 previews as portrait.
    mostrarVistaPrevia(parent, orientacion(Orientacion, QPageLayout::Portrait),
                       [&](QPrinter& printer) { imprimirEnImpresora(lista, printer, Enc); });
}

void PrintListView::CTPL_NewPage(print::ImpresionHoja& objOutput, bool&, bool&, int)
{
    objOutput.NewPage();
}

void PrintListView::Imprimir_Encabezados(print::ImpresionHoja& hoja, const QString& Enc)
{
    hoja.Print(QString());
    if (Enc.isEmpty()) {
        if (!TextEncabezado1.isEmpty())
            imprimirLinea(hoja, TextEncabezado1, SizeEncabezado1, ColorEncabezado1);
        if (!TextEncabezado2.isEmpty())
            imprimirLinea(hoja, TextEncabezado2, SizeEncabezado2, ColorEncabezado2);
    } else {
        // Enc takes the size and colour of the second title.
        imprimirLinea(hoja, Enc, SizeEncabezado2, ColorEncabezado2);
    }
    if (!TextEncabezado1.isEmpty() || !TextEncabezado2.isEmpty())
        hoja.CurrentY += kSeparacion;
}

}  // namespace forrax::util
