/*
 * Prints the feed list, the concentrates list and the price history to PDF, then reads the PDF
 * back to check that nothing was cut, overlapped or pushed off the page. init() fills a new
 * program with long names and large prices, which strain the column widths. The two lists print
 * through their CmdImprimir button, with the preview sent to a file beforehand, while the history
 * prints straight to a QPrinter. All three end in comprobarImpresion(), which compares the grid's
 * own view with the PDF.
 */
#include <memory>

#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/Globales.h"
#include "feeds/FrmAlimentos.h"
#include "feeds/FrmConcentrados.h"
#include "feeds/FrmHistorialAlim.h"
#include "platform/ui/grid/ReportGrid.h"
#include "support/Granja.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "util/ImpresionAjuste.h"

using namespace forrax;

namespace {

// Fixed ids, since the prices, the concentrate's parts and the history window refer to the feeds
// by them.
constexpr qint64 kSilaje = 7;
constexpr qint64 kSoja = 8;
constexpr qint64 kBalanceado = 9;

// Every number and date the grid shows, and every word of its shown headers, are
// printed whole; nothing runs past the sheet.
void comprobarImpresion(const ui::VistaGrilla& vista, const QString& archivo)
{
    const QString texto = test::textoPdf(archivo);
    QVERIFY(!texto.isEmpty());
    // The plain text serves to look up values; the words with their boxes serve to check positions
    // and whole header words.
    const QVector<test::PalabraPdf> palabras = test::palabrasPdf(archivo);
    QStringList impresas;
    for (const test::PalabraPdf& p : palabras) {
        impresas.append(p.texto);
        QVERIFY2(p.caja.right() <= p.anchoPagina, qPrintable(p.texto));
    }
    // Compared with an empty list, not just tested for emptiness, so that a failure prints the
    // overlapping words.
    QCOMPARE(test::palabrasEncimadas(palabras), QStringList());
    int enteros = 0;
    for (const ui::ColumnaMostrada& columna : vista.columnas) {
        // Hidden columns and those of zero width are not expected on paper.
        if (!columna.visible || columna.ancho == 0)
            continue;
        // Header words are looked up one by one, so a caption may wrap over lines, but a word cut
        // short matches nothing.
        for (const QString& palabra : columna.caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            QVERIFY2(impresas.contains(palabra), qPrintable(palabra));
        for (const ui::FilaMostrada& fila : vista.filas) {
            const QString valor = fila.textos.value(columna.itemIndex).trimmed();
            // Group rows are skipped, and so are texts that textoEntero() does not require whole.
            if (fila.esGrupo || !util::textoEntero(valor))
                continue;
            QVERIFY2(texto.contains(valor), qPrintable(valor));
            ++enteros;
        }
    }
    // Without this count a grid with no rows, or with no value to look for, would pass.
    QVERIFY(enteros > 0);
}

}  // namespace

class TestImpresionAlimentos : public QObject {
    Q_OBJECT
private slots:
    // A feed of a long name and a price of six whole digits, in a concentrate and with a price history.
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        core::globales().empresa.Mostrar_Confirmacion = QStringLiteral("No");
        test::Granja granja(core::conexion());
        // The long description competes for width with the number columns.
        granja.alimento({ .id = kSilaje,
            .descripcion = QStringLiteral("Silaje de maiz de planta entera picado fino de la loma norte"),
            .ms = 0.35 });
        granja.alimento({ .id = kSoja, .descripcion = QStringLiteral("Expeller de Soja"), .ms = 0.9 });
        granja.precio({ .alimento = kSilaje, .precio = 364028.125, .fecha = QDate(2026, 3, 1), .vigente = false });
        // The current price of the silage, as .vigente is left out; it prints as "1.234.567,500".
        granja.precio({ .alimento = kSilaje, .precio = 1234567.5, .fecha = QDate(2026, 3, 31) });
        granja.precio({ .alimento = kSoja, .precio = 20, .fecha = QDate(2026, 3, 1) });
        granja.concentrado(
            { .id = kBalanceado,
                .descripcion = QStringLiteral("Balanceado de recria con expeller de soja y nucleo mineral"),
                .ms = 0.85 },
            { { kSilaje, 50 }, { kSoja, 50 } });
    }
    void cleanup() { core::globales().conexion.close(); }

    void theFeedListFitsItsPage()
    {
        test::ScriptedDialogs dialogs;
        feeds::FrmAlimentos w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        const QString archivo = datos_.filePath(QStringLiteral("alimentos.pdf"));
        // Must come before the click, which prints right away.
        test::imprimirVistaPreviaEn(archivo);
        QTest::mouseClick(w.CmdImprimir, Qt::LeftButton);
        comprobarImpresion(w.Report->vista(), archivo);
        // A fixed text, so the check does not rest on the grid alone: the list must show the
        // current price and not the older 364028.125.
        QVERIFY(test::textoPdf(archivo).contains(QStringLiteral("1.234.567,500")));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void theConcentratesListFitsItsPage()
    {
        test::ScriptedDialogs dialogs;
        feeds::FrmConcentrados w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        const QString archivo = datos_.filePath(QStringLiteral("concentrados.pdf"));
        test::imprimirVistaPreviaEn(archivo);
        QTest::mouseClick(w.CmdImprimir, Qt::LeftButton);
        comprobarImpresion(w.ReportConcentrados->vista(), archivo);
        QVERIFY(dialogs.shown.isEmpty());
    }

    void thePriceHistoryFitsItsPage()
    {
        test::ScriptedDialogs dialogs;
        core::globales().Id_Alimento_Historial = kSilaje;
        feeds::FrmHistorialAlim w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        // Both silage prices and not the soy one, which shows that the window opened on the feed
        // set above.
        QCOMPARE(w.ListPre->rowCount(), 2);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datos_.filePath(QStringLiteral("historial.pdf")));
        w.Imprimir(printer);
        comprobarImpresion(w.ListPre->vista(), printer.outputFileName());
        const QString texto = test::textoPdf(printer.outputFileName());
        // Expected texts are spelled out, including the words of the current mark, so a grid that
        // itself held shortened texts would not pass.
        for (const char* entero : { "01/03/2026", "31/03/2026", "364.028,125", "1.234.567,500", "Vigente Actualmente" })
            QVERIFY2(texto.contains(QLatin1String(entero)), entero);
        QVERIFY(dialogs.shown.isEmpty());
    }

private:
    QTemporaryDir datos_;
};

QTEST_MAIN(TestImpresionAlimentos)
#include "tst_impresion_alimentos.moc"
