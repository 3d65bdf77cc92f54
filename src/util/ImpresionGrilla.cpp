/*
 * Prints a grid by copying it into a clsTablePrintL and drawing that on a sheet between a page
 * heading and footers. The printer's Imprimir and the preview meet in imprimirEnImpresora, which
 * settles the orientation, opens the job and hands its sheet to the other Imprimir. There the
 * table's NewPage signal closes one page and opens the next, while the first heading and the last
 * footer are drawn outside the table.
 */
#include "util/ImpresionGrilla.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include "ProgramVersion.h"
#include "core/Empresa.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/print/ImpresionHoja.h"
#include "platform/print/ImpresionTrabajo.h"
#include "util/ImpresionAjuste.h"
#include "util/ImpresionTablaLista.h"
#include "util/ImpresionVistaPrevia.h"
#include "util/clsTablePrintL.h"

namespace forrax::util {

namespace {

// In twips, 1440 to the inch: 1440 / 2.54 = 566.9.
constexpr double kMargen = 567;      // 1 cm
constexpr double kSeparacion = 250;  // between the page texts and the table
constexpr int kTamanoEncabezado = 12;
constexpr int kTamanoPie = 8;

QFont fuentePie(const QFont& base)
{
    QFont fuente = base;
    fuente.setPointSize(kTamanoPie);
    fuente.setBold(false);
    return fuente;
}

}  // namespace

// Both fonts are copies taken now, so setting Fuente later leaves the heading's font as it is.
ImpresionGrilla::ImpresionGrilla(QObject* parent)
    : QObject(parent)
    , FuenteEncabezado(QGuiApplication::font())
    , Fuente(QGuiApplication::font())
{
    FuenteEncabezado.setPointSize(kTamanoEncabezado);
    FuenteEncabezado.setBold(true);
}

void ImpresionGrilla::Imprimir(const ui::VistaGrilla& grilla, QPrinter& printer)
{
    // Set again for each print, which undoes a landscape turn that girarSiNoCabe made for an
    // earlier grid on the same printer.
    printer.setPageOrientation(Orientacion);
    imprimirEnImpresora(grilla, printer);
}

void ImpresionGrilla::imprimirEnImpresora(const ui::VistaGrilla& grilla, QPrinter& printer)
{
    // Must come before the job opens its painter, or the first page would not take the new
    // orientation.
    girarSiNoCabe(grilla, printer);
    print::ImpresionTrabajo trabajo(printer);
    print::ImpresionHoja hoja(trabajo.painter());
    Imprimir(grilla, hoja);
    // Reached when the drawing succeeded; an exception leaves before it and the job is not ended
    // normally.
    trabajo.terminar();
}

void ImpresionGrilla::Imprimir(const ui::VistaGrilla& grilla, print::ImpresionHoja& hoja)
{
    clsTablePrintL tabla;
    // The grid's columns share its width in proportion; on paper they share the page's.
    Copiar_ListView_A_Tabla(tabla, grilla, Fuente, hoja.ScaleWidth() - 2 * kMargen, {}, hoja);
    tabla.MarginLeft = kMargen;
    tabla.MarginTop = kMargen;
    // Keeps the rows clear of the footer band that piePagina draws just above the bottom margin.
    tabla.MarginBottom = kMargen + altoPie(hoja) + kSeparacion;
    // The table is local, so the connection ends with it and repeated prints do not pile up
    // handlers. The footer has to be written before NewPage, while the sheet is still on the page
    // it belongs to; the flag then reports that encabezadoPagina has already placed CurrentY.
    connect(&tabla, &clsTablePrintL::NewPage, this,
            [this](print::ImpresionHoja& objOutput, bool& TopMarginAlreadySet, bool&, int) {
                piePagina(objOutput);
                objOutput.NewPage();
                encabezadoPagina(objOutput);
                TopMarginAlreadySet = true;
            });
    encabezadoPagina(hoja);
    // Needed even after the heading, which returns before setting a colour when its text is empty.
    hoja.ForeColor = Qt::black;
    tabla.DrawTable(hoja, 0, 1);
    piePagina(hoja);
}

// A grid whose numbers and words do not fit across a portrait page at its own font
// turns the page, rather than printing smaller or breaking its names more.
void ImpresionGrilla::girarSiNoCabe(const ui::VistaGrilla& grilla, QPrinter& printer) const
{
    if (printer.pageLayout().orientation() != QPageLayout::Portrait)
        return;
    // Measured at the printer's resolution, before its job starts.
    QImage medida(1, 1, QImage::Format_RGB32);
    // An inch is 0.0254 m, so 600 dots per inch give 23622 per metre. The one-pixel image exists
    // to give the fonts this resolution.
    const int puntosPorMetro = qRound(printer.resolution() / 0.0254);
    medida.setDotsPerMeterX(puntosPorMetro);
    medida.setDotsPerMeterY(puntosPorMetro);
    QPainter painter(&medida);
    const print::ImpresionHoja hoja(painter);
    clsTablePrintL tabla;
    Copiar_ListView_A_Tabla(tabla, grilla, Fuente, -1, {}, hoja);
    const double ancho = hoja.aTwipsX(printer.pageLayout().paintRectPixels(printer.resolution()).width());
    // Both side margins come off: a printable width of 11000 twips leaves 9866, so a table needing
    // 9900 turns the page and one needing 9800 does not.
    if (anchoMinimo(tabla, hoja) > ancho - 2 * kMargen)
        printer.setPageOrientation(QPageLayout::Landscape);
}

void ImpresionGrilla::VistaPrevia(const ui::VistaGrilla& grilla, QWidget* parent)
{
    // `grilla` is held by reference and must outlive every drawing the preview asks for.
    mostrarVistaPrevia(parent, Orientacion, [&](QPrinter& printer) { imprimirEnImpresora(grilla, printer); });
}

// The page header from the top margin, the current position left below it.
void ImpresionGrilla::encabezadoPagina(print::ImpresionHoja& hoja)
{
    // Set before the empty test, so a page without heading still starts at the top margin.
    hoja.CurrentY = kMargen;
    if (Encabezado.isEmpty())
        return;
    const QFont anterior = hoja.Font();
    hoja.setFont(FuenteEncabezado);
    hoja.ForeColor = Qt::black;
    const double alto = hoja.TextHeight(Encabezado);
    hoja.escribir(Encabezado, QRectF(0, hoja.CurrentY, hoja.ScaleWidth(), alto), Qt::AlignHCenter);
    hoja.CurrentY += alto + kSeparacion;
    // ImpresionTablaDibujo takes the sheet's current font as the base for its cells, so the
    // heading's must not stay behind.
    hoja.setFont(anterior);
}

void ImpresionGrilla::piePagina(print::ImpresionHoja& hoja)
{
    const QFont anterior = hoja.Font();
    hoja.setFont(fuentePie(Fuente));
    hoja.ForeColor = Qt::black;
    const double alto = altoPie(hoja);
    // One band serves both texts, its lower edge kMargen above the foot of the page.
    const QRectF banda(kMargen, hoja.ScaleHeight() - kMargen - alto, hoja.ScaleWidth() - 2 * kMargen, alto);
    hoja.escribir(PieIzquierda, banda, Qt::AlignLeft);
    hoja.escribir(PieDerecha, banda, Qt::AlignRight);
    hoja.setFont(anterior);
}

// One line's height, whatever the footers say. The table's bottom margin and the band both use it,
// so they agree.
double ImpresionGrilla::altoPie(const print::ImpresionHoja& hoja) const
{
    return hoja.TextHeight(QStringLiteral(" "), fuentePie(Fuente));
}

void piesDelPrograma(ImpresionGrilla& impresion, const QString& encabezado)
{
    impresion.Encabezado = encabezado;
    // The date is that of this call; an object kept and printed another day still shows it.
    impresion.PieIzquierda =
        QString::fromLatin1(kProgramTitle) + QStringLiteral(" - ") + core::formatoFecha(QDate::currentDate());
    impresion.PieDerecha = core::lineaEmpresa(core::globales().empresa);
}

}  // namespace forrax::util
