/*
 * Checks how a PrinterFlex handles the page breaks of a clsTablePrint by drawing one 120-row table
 * with and without a PrinterFlex holding it. One path prints to a temporary PDF and reads the text
 * back sheet by sheet; the other paints on a QImage, where the page number has to stay at 1. The
 * link made by setcTP decides the outcome, so the tests set, move or clear it before drawing.
 */
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/print/ImpresionHoja.h"
#include "platform/print/ImpresionTrabajo.h"
#include "support/Pdf.h"
#include "util/PrinterFlex.h"

using namespace forrax;
using forrax::util::clsTablePrint;
using forrax::print::ImpresionHoja;
using forrax::util::PrinterFlex;

namespace {

constexpr int kFilas = 120;

void llenar(clsTablePrint& t)
{
    t.setRows(kFilas);
    t.setCols(2);
    for (int r = 0; r < kFilas; ++r) {
        // The number makes each row's text unique, so a row can be looked up in the text of the
        // PDF.
        t.setTextMatrix(r, 0, QStringLiteral("Fila%1").arg(r));
        t.setTextMatrix(r, 1, QString::number(r * 10));
    }
    t.setHeaderText(0, 0, QStringLiteral("Fila"));
    t.setHeaderText(0, 1, QStringLiteral("Kilos"));
    t.setFontMatrix(-1, -1, QFont(QStringLiteral("DejaVu Sans"), 8));
    t.setColWidth(-1, 2000);
    t.HasFooter = false;
    t.RowHeightMin = 300;
    t.MarginTop = 720;
    t.MarginBottom = 720;
    t.MarginLeft = 500;
}

// The pages of the table drawn once on a PDF printer, as pdftotext reads them.
QStringList paginas(clsTablePrint& tabla)
{
    // The folder and the PDF vanish when this function returns, so the text is extracted before
    // that.
    QTemporaryDir carpeta;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(carpeta.filePath(QStringLiteral("tabla.pdf")));
    {
        // The inner block ends the job and destroys the sheet and its painter, so the PDF is
        // complete before it is read.
        print::ImpresionTrabajo trabajo(printer);
        print::ImpresionHoja hoja(trabajo.painter());
        hoja.CurrentY = tabla.MarginTop;
        tabla.DrawTable(hoja, 0, 1);
        trabajo.terminar();
    }
    // pdftotext closes each page with a form feed, so the split leaves an empty last piece.
    // Removing empty pieces also drops any sheet without text.
    QStringList hojas = test::textoPdf(printer.outputFileName()).split(QLatin1Char('\f'));
    hojas.removeAll(QString());
    return hojas;
}

}  // namespace

class TestPrinterFlex : public QObject {
    Q_OBJECT
private slots:
    void pageBreaksFollowTheTableHeldInCtp_data()
    {
        QTest::addColumn<int>("tablas");  // assigned in turn; the first one is drawn
        QTest::addColumn<bool>("conHojas");
        QTest::newRow("none held") << 0 << false;
        QTest::newRow("held") << 1 << true;
        QTest::newRow("moved to another table") << 2 << false;
    }
    void pageBreaksFollowTheTableHeldInCtp()
    {
        QFETCH(int, tablas);
        QFETCH(bool, conHojas);
        // Both tables are declared before flex, so they outlive it.
        clsTablePrint primera;
        clsTablePrint segunda;
        llenar(primera);
        PrinterFlex flex;
        if (tablas >= 1)
            flex.setcTP(&primera);
        if (tablas == 2)
            flex.setcTP(&segunda);
        QCOMPARE(flex.cTP(), tablas == 0 ? nullptr : tablas == 1 ? &primera : &segunda);

        const QStringList hojas = paginas(primera);
        if (!conHojas) {
            // Without a handler every page of rows is drawn over the first sheet.
            QCOMPARE(hojas.size(), 1);
            return;
        }
        QVERIFY(hojas.size() > 2);
        // The trailing space keeps "Fila1 " from matching inside "Fila12". A count of 1 means that
        // no row is lost or repeated at a break.
        for (int r = 0; r < kFilas; ++r)
            QCOMPARE(hojas.join(QLatin1Char(' ')).count(QStringLiteral("Fila%1 ").arg(r)), 1);
        // The rows follow one another from sheet to sheet.
        QVERIFY(hojas.first().contains(QStringLiteral("Fila0 ")));
        QVERIFY(hojas.last().contains(QStringLiteral("Fila%1 ").arg(kFilas - 1)));
    }

    void aTableOnAPictureGoesOnAtItsTopMargin()
    {
        clsTablePrint tabla;
        llenar(tabla);
        PrinterFlex flex;
        flex.setcTP(&tabla);
        QSignalSpy saltos(&tabla, &clsTablePrint::NewPage);
        QImage imagen(850, 1100, QImage::Format_RGB32);
        // 3937 dots per metre are 100 per inch, which makes the image 8.5 by 11 inches.
        imagen.setDotsPerMeterX(3937);
        imagen.setDotsPerMeterY(3937);
        QPainter painter(&imagen);
        print::ImpresionHoja hoja(painter);
        hoja.CurrentY = tabla.MarginTop;
        tabla.DrawTable(hoja, 0, 1);
        // Several breaks are signalled, yet the page number stays at 1 and the position ends
        // inside the sheet, because drawing resumes on the same picture.
        QVERIFY(saltos.count() > 1);
        QCOMPARE(hoja.Page(), 1);
        QVERIFY(hoja.CurrentY < hoja.ScaleHeight());
    }

    void clearingCtpEndsTheHandling()
    {
        clsTablePrint tabla;
        llenar(tabla);
        PrinterFlex flex;
        flex.setcTP(&tabla);
        flex.setcTP(nullptr);
        QCOMPARE(flex.cTP(), nullptr);
        QCOMPARE(paginas(tabla).size(), 1);
    }
};

// Fonts and painting need a GUI application object.
QTEST_MAIN(TestPrinterFlex)
#include "tst_printerflex.moc"
