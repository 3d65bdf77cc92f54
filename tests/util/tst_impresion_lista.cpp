/*
 * Prints lists and grids described by a VistaGrilla and checks what reaches the paper. Small
 * builders make the column and row data. Some tests copy it into a clsTablePrintL, measured on an
 * in-memory image, and read cells, fonts and widths back in twips. Others print to a PDF in a
 * temporary folder, then count its pages or read its words and their boxes, so there the printing
 * has to finish before the file is read. The preview tests queue a timer before opening the
 * dialog, because the opening call blocks until that timer closes it.
 */
#include <optional>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/base/RepartoAnchos.h"
#include "platform/print/ImpresionHoja.h"
#include "platform/ui/grid/VistaGrilla.h"
#include "support/Errores.h"
#include "support/Pdf.h"
#include "support/ScriptedDialogs.h"
#include "util/ImpresionAjuste.h"
#include "util/ImpresionGrilla.h"
#include "util/ImpresionTablaLista.h"
#include "util/PrintListView.h"
#include "util/clsTablePrintL.h"

using namespace forrax;
using forrax::util::clsTablePrintL;
using forrax::print::ImpresionHoja;
using forrax::util::PrintListView;

namespace {

// The item argument is the index of the column's text within each row, so columns can be reordered
// without touching the rows. The width is in screen pixels, and the copy to the print table makes
// 15 twips of each: 80 becomes 1200.
ui::ColumnaMostrada columna(const QString& caption, int item, int ancho, Qt::Alignment alineacion = Qt::AlignLeft)
{
    ui::ColumnaMostrada c;
    c.caption = caption;
    c.itemIndex = item;
    c.ancho = ancho;
    c.alineacion = alineacion;
    return c;
}

// Texts are given in item order, not in display order. A nivel of 1 makes the row a child, whose
// first text prints behind three spaces.
ui::FilaMostrada fila(const QStringList& textos, int nivel = 0)
{
    ui::FilaMostrada f;
    f.textos = QVector<QString>(textos.begin(), textos.end());
    f.nivel = nivel;
    return f;
}

// A list of notes: date, note and amount.
ui::VistaGrilla notas(int filas)
{
    ui::VistaGrilla v;
    // The pixel widths add up to 480, which is 7200 twips. The width tests rest on these numbers,
    // so changing one here changes their expected values.
    v.columnas = { columna(QStringLiteral("Fecha"), 0, 80), columna(QStringLiteral("Nota"), 1, 300),
                   columna(QStringLiteral("Importe"), 2, 100, Qt::AlignRight) };
    // With filas at 0 the view still has its columns, which gives a table of headers alone. The
    // date and amount are the same in each row; only the note tells rows apart.
    for (int i = 0; i < filas; ++i)
        v.filas.append(
            fila({ QStringLiteral("01/02/2024"), QStringLiteral("Nota %1").arg(i), QStringLiteral("1.234,50") }));
    return v;
}

// A surface to measure and draw on, without sheets.
struct Lienzo {
    // The resolution is set before the painter opens on the image, so text is measured at 100 dots
    // per inch and not at the screen's own resolution. At that scale 850 by 1100 dots is a sheet
    // of 8.5 by 11 inches.
    Lienzo()
        : imagen(850, 1100, QImage::Format_RGB32)
    {
        // Qt wants dots per metre: 100 / 0.0254 is about 3937.
        imagen.setDotsPerMeterX(3937);  // 100 dots per inch
        imagen.setDotsPerMeterY(3937);
        imagen.fill(Qt::white);
        painter.begin(&imagen);
    }
    // The image has to be declared before the painter. Members are destroyed in reverse order, so
    // the painter ends while the image it draws on still exists.
    QImage imagen;
    QPainter painter;
};

// A printer that writes an A4 PDF with 10 mm margins into a temporary folder of its own. The file
// disappears with the object, so a test must read it while the Impresora is still in scope.
struct Impresora {
    Impresora()
        : printer(QPrinter::HighResolution)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(carpeta.filePath(QStringLiteral("lista.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    }
    QString archivo() const { return printer.outputFileName(); }
    // Counts the page objects in the raw bytes of the PDF. Gives -1 when the file cannot be
    // opened, so a missing file is not confused with a document without pages.
    int paginas() const
    {
        QFile f(archivo());
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        // The lookahead rejects a letter after "/Page", otherwise the "/Type /Pages" node that
        // holds the page tree would be counted as one page more.
        static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
        // Latin-1 turns each byte into one character, so the binary parts of the file cannot upset
        // the decoding.
        return int(QString::fromLatin1(f.readAll()).count(pagina));
    }
    // Declared before the printer so that it is destroyed after it: the folder is removed only
    // once the printer is gone. The constructor also takes the output path from it.
    QTemporaryDir carpeta;
    QPrinter printer;
};

// A list with a value in every column wider than the column's share of the page.
ui::VistaGrilla anchos(int columnasDeStock = 1)
{
    ui::VistaGrilla v;
    // The widths are far too small for the texts on purpose: 10 pixels are 150 twips, much less
    // than a date needs at 9 points. Whatever prints whole does so because the printing code made
    // room for it.
    v.columnas = { columna(QStringLiteral("Descripcion del alimento"), 0, 100),
                   columna(QStringLiteral("Fecha de Compra"), 1, 10),
                   columna(QStringLiteral("Precio Unitario"), 2, 10, Qt::AlignRight) };
    QStringList textos = { QStringLiteral("Silaje de maiz de planta entera picado fino de la loma norte y del bajo "
                                          "junto al molino viejo de la estancia"),
                           QStringLiteral("31/12/2026"), QStringLiteral("-1.234.567,890") };
    for (int i = 0; i < columnasDeStock; ++i) {
        // Stock columns take items 3, 4 and so on, after the three fixed ones. Each adds one text
        // to the row, so columns and texts stay the same in number.
        v.columnas.append(columna(QStringLiteral("Stock %1").arg(i + 1), 3 + i, 5, Qt::AlignRight));
        textos.append(QStringLiteral("364.028,125"));
    }
    for (int i = 0; i < 3; ++i)
        v.filas.append(fila(textos));
    // The footer has texts for the first three items only; the stock columns have none. Its amount
    // is longer than the ones in the rows, so the price column must also be wide enough for the
    // footer.
    v.pie = QStringList { QString(), QStringLiteral("Proporcion"), QStringLiteral("-9.999.999,990") };
    return v;
}

// How a list is printed: by the list printer, fitted or not, or as a grid.
enum class Impresion { Ajustada, SinAjustar, Grilla };

// The font is fixed at 9 points so that widths and page turns do not depend on the default font. A
// grid may change the orientation of the printer passed in, so callers read the page layout after
// this returns.
void imprimir(Impresion como, const ui::VistaGrilla& v, QPrinter& printer)
{
    const QFont fuente(QStringLiteral("DejaVu Sans"), 9);
    if (como == Impresion::Grilla) {
        util::ImpresionGrilla g;
        g.Fuente = fuente;
        g.Imprimir(v, printer);
        return;
    }
    PrintListView p;
    p.Fuente = fuente;
    p.AjustarColumnas = como == Impresion::Ajustada;
    p.ImprimirListView(v, printer);
}

// One case for the title tests: two title lines with their sizes, the text given to the print
// call, and the footer text. The sizes are narrowed to quint8 in finDeLista, so they must stay
// within 0 to 255.
struct Titulos {
    QString texto1;
    int tamano1 = 0;
    QString texto2;
    int tamano2 = 0;
    QString enc;
    QString pie;
};

// Where the current position ends after printing an empty list with these titles.
double finDeLista(const Titulos& t)
{
    // A fresh canvas for each call makes every measurement start from the same position. The
    // result also includes the table's header row, so only the difference between two calls says
    // something about titles and footer.
    Lienzo lienzo;
    print::ImpresionHoja hoja(lienzo.painter);
    PrintListView p;
    p.TextEncabezado1 = t.texto1;
    p.SizeEncabezado1 = quint8(t.tamano1);
    p.TextEncabezado2 = t.texto2;
    p.SizeEncabezado2 = quint8(t.tamano2);
    p.TextPiePagina = t.pie;
    p.ImprimirListView(notas(0), hoja, t.enc);
    return hoja.CurrentY;
}

}  // namespace

// Lets the test data tables carry these types through addColumn and QFETCH. The macro specialises
// a Qt template, so it must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Titulos)
Q_DECLARE_METATYPE(Impresion)

class TestImpresionLista : public QObject {
    Q_OBJECT
private slots:
    void theTableTakesTheShownColumnsInDisplayOrder()
    {
        // Positions are set before the hidden column is inserted, since the insertion shifts the
        // indices of the columns after it. Positions 1, 2 and 0 put the amount first, then the
        // date, then the note.
        ui::VistaGrilla v = notas(2);
        v.columnas[0].alineacion = Qt::AlignHCenter;
        v.columnas[0].posicion = 1;
        v.columnas[1].posicion = 2;
        v.columnas[2].posicion = 0;
        // Items 3 and 4 of this column and of the one without width have no text in the rows,
        // which hold three. Neither column may reach the table, so three of the five remain.
        ui::ColumnaMostrada oculta = columna(QStringLiteral("Id"), 3, 50);
        oculta.visible = false;
        v.columnas.insert(1, oculta);
        // A column without width is not seen on screen either.
        v.columnas.append(columna(QStringLiteral("Graba"), 4, 0));
        Lienzo lienzo;
        print::ImpresionHoja hoja(lienzo.painter);
        clsTablePrintL t;
        const QFont fuente(QStringLiteral("DejaVu Sans"), 9);
        // The width argument of -1 keeps the columns at their own widths, and the empty list means
        // no row has an icon.
        util::Copiar_ListView_A_Tabla(t, v, fuente, -1, {}, hoja);

        QCOMPARE(t.rows(), 2);
        QCOMPARE(t.Cols(), 3);
        QCOMPARE(t.HeaderRows(), 1);
        QCOMPARE(QStringList({ t.HeaderText(0, 0), t.HeaderText(0, 1), t.HeaderText(0, 2) }),
                 (QStringList { "Importe", "Fecha", "Nota" }));
        // Each printed column carries its own items, whichever is shown first.
        QCOMPARE(QStringList({ t.TextMatrix(1, 0), t.TextMatrix(1, 1), t.TextMatrix(1, 2) }),
                 (QStringList { "1.234,50", "01/02/2024", "Nota 1" }));
        // The table codes alignment as 0 for left, 1 for centre and 2 for right. In display order
        // the amount is right, the date was centred above and the note is left.
        QCOMPARE(QList<int>({ t.ColAlignment(0), t.ColAlignment(1), t.ColAlignment(2) }), (QList<int> { 2, 1, 0 }));
        // Widths follow the display order too: 100, 80 and 300 pixels at 15 twips each.
        QCOMPARE(QList<double>({ t.ColWidth(0), t.ColWidth(1), t.ColWidth(2) }), (QList<double> { 1500, 1200, 4500 }));
        QCOMPARE(t.FontMatrix(1, 2), fuente);
        QCOMPARE(t.HeaderFont(0, 1), fuente);
        QVERIFY(!t.HasFooter);
        QVERIFY(t.PrintHeaderOnEveryPage);
        QVERIFY(t.ResizeCellsToPicHeight);
        QCOMPARE(t.HeaderLineThickness, 2);
        QCOMPARE(t.CellXOffset, 60.0);
        QCOMPARE(t.CellYOffset, 30.0);
    }

    void columnsAreFittedToTheWidthInProportion_data()
    {
        QTest::addColumn<double>("ajuste");
        QTest::addColumn<QList<double>>("anchos");
        QTest::newRow("own widths") << -1.0 << QList<double> { 1200, 4500, 1500 };
        // The own widths add up to 7200 twips and the target is 9000, so each column grows by
        // 1.25: 1200 becomes 1500, 4500 becomes 5625 and 1500 becomes 1875.
        QTest::newRow("fitted") << 9000.0 << QList<double> { 1500, 5625, 1875 };
    }
    void columnsAreFittedToTheWidthInProportion()
    {
        QFETCH(double, ajuste);
        Lienzo lienzo;
        print::ImpresionHoja hoja(lienzo.painter);
        clsTablePrintL t;
        util::Copiar_ListView_A_Tabla(t, notas(1), QFont(), ajuste, {}, hoja);
        // QTEST compares with the value of the named column in the current data row, so the
        // expected widths need no QFETCH.
        QTEST(QList<double>({ t.ColWidth(0), t.ColWidth(1), t.ColWidth(2) }), "anchos");
    }

    void aGridPrintsAsShown()
    {
        ui::VistaGrilla v = notas(0);
        // A group row has no texts, only a caption. In the table the caption is repeated in the
        // cells of the row, which is why columns 0 and 2 are both checked below.
        ui::FilaMostrada grupo;
        grupo.esGrupo = true;
        grupo.negrita = true;
        grupo.caption = QStringLiteral("Rodeo: Vaquillonas");
        v.filas.append(grupo);
        ui::FilaMostrada hija = fila({ "03/02/2024", "Hija", "10,00" }, 1);
        hija.negrita = true;
        // The list per item wins over the row's own flag: the row is bold, yet its first item is
        // expected in normal weight and only the second in bold.
        hija.negritas = { false, true, false };
        // A value of -1 means the item has no check box and 1 means a ticked one, printed as a box
        // character and a space before the text.
        hija.casillas = { -1, -1, 1 };
        v.filas.append(hija);
        v.resumen.append(fila({ {}, "Resumen", "10,00" }));
        v.pie = QStringList { QString(), QStringLiteral("Total"), QStringLiteral("10,00") };
        Lienzo lienzo;
        print::ImpresionHoja hoja(lienzo.painter);
        clsTablePrintL t;
        util::Copiar_ListView_A_Tabla(t, v, QFont(QStringLiteral("DejaVu Sans"), 9), -1, {}, hoja);

        // The group, its child and the summary record make three rows. The footer is kept apart
        // and does not count in rows().
        QCOMPARE(t.rows(), 3);
        // A group row is one cell across the row.
        QVERIFY(t.MergeRow(0));
        QCOMPARE(t.TextMatrix(0, 0), QStringLiteral("Rodeo: Vaquillonas"));
        QCOMPARE(t.TextMatrix(0, 2), QStringLiteral("Rodeo: Vaquillonas"));
        QVERIFY(t.FontMatrix(0, 2).bold());
        // A child row is indented, bold where its items are, its check box a box.
        QVERIFY(!t.MergeRow(1));
        QCOMPARE(t.TextMatrix(1, 0), QStringLiteral("   03/02/2024"));
        QVERIFY(!t.FontMatrix(1, 0).bold());
        QVERIFY(t.FontMatrix(1, 1).bold());
        QCOMPARE(t.TextMatrix(1, 2), QStringLiteral("\u2611 10,00"));
        // The summary records follow, then the footer row.
        QCOMPARE(t.TextMatrix(2, 1), QStringLiteral("Resumen"));
        QVERIFY(t.HasFooter);
        QCOMPARE(t.FooterText(1), QStringLiteral("Total"));
    }

    void iconsGetRoomAtTheLeftOfTheFirstColumn()
    {
        QPixmap icono(16, 16);  // 240 twips
        icono.fill(Qt::blue);
        Lienzo lienzo;
        print::ImpresionHoja hoja(lienzo.painter);
        clsTablePrintL t;
        const QFont fuente(QStringLiteral("DejaVu Sans"), 9);
        util::Copiar_ListView_A_Tabla(t, notas(2), fuente, -1, { icono, QPixmap() }, hoja);

        const QString texto = t.TextMatrix(0, 0);
        QVERIFY(texto.endsWith(QStringLiteral("01/02/2024")));
        // The date has 10 characters, so what stands before it is the padding that makes room for
        // the icon.
        const QString espacios = texto.left(texto.size() - 10);
        QVERIFY(espacios.trimmed().isEmpty());
        const double espacio = hoja.TextWidth(QStringLiteral(" "), fuente);
        // The padding is made of whole spaces, so its width can only be bounded: at least the
        // icon's 240 twips plus one space, and less than the icon plus three spaces.
        QVERIFY(hoja.TextWidth(espacios, fuente) >= 240 + espacio);
        QVERIFY(hoja.TextWidth(espacios, fuente) < 240 + 3 * espacio);
        // The second row has no icon but gets the same padding, so the texts of the column stay
        // aligned.
        QCOMPARE(t.TextMatrix(1, 0), espacios + QStringLiteral("01/02/2024"));
        QVERIFY(!t.PictureMatrix(0, 0).isNull());
        QVERIFY(t.PictureMatrix(1, 0).isNull());
    }

    // A text wider than its column runs on over the empty cells after it, as on a
    // worksheet, in one box; next to a filled cell its column widens for it, and no
    // text lies over another.
    void aLongTextRunsOnOverTheEmptyCellsAfterIt()
    {
        ui::VistaGrilla v;
        // The first column is 10 pixels, or 150 twips, too narrow for either of its texts. The
        // first row has two empty cells after it, the second row has none, so both ways of finding
        // room are tried.
        v.columnas = { columna(QStringLiteral("Id"), 0, 10), columna(QStringLiteral("Fecha"), 1, 80),
                       columna(QStringLiteral("Nota"), 2, 100),
                       columna(QStringLiteral("Importe"), 3, 100, Qt::AlignRight) };
        v.filas = { fila({ QStringLiteral("TOTAL GRUPAL"), {}, {}, QStringLiteral("1.234,50") }),
                    fila({ QStringLiteral("SUBTOTAL"), QStringLiteral("01/02/2024"), QStringLiteral("Nota"),
                           QStringLiteral("1,00") }) };
        Impresora impresora;
        imprimir(Impresion::Grilla, v, impresora.printer);
        const QString texto = test::textoPdf(impresora.archivo());
        QVERIFY2(texto.contains(QStringLiteral("TOTAL GRUPAL")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("SUBTOTAL")));
        // An ellipsis in the output would mean that a text had been cut to fit.
        QVERIFY(!texto.contains(QStringLiteral("\u2026")));
        QCOMPARE(test::palabrasEncimadas(test::palabrasPdf(impresora.archivo())), QStringList());

        Lienzo lienzo;
        print::ImpresionHoja hoja(lienzo.painter);
        clsTablePrintL t;
        util::Copiar_ListView_A_Tabla(t, v, QFont(QStringLiteral("DejaVu Sans"), 9), -1, {}, hoja);
        // The count includes the cell itself: the first text has its own column and two empty
        // ones, and stops at the filled amount. The last column has nothing after it, and in the
        // second row the date follows at once, so both give 1.
        QCOMPARE(t.ColumnasLibres(0, 0), 3);
        QCOMPARE(t.ColumnasLibres(0, 3), 1);
        QCOMPARE(t.ColumnasLibres(1, 0), 1);
        t.setMergeRow(0, true);  // a row across the table keeps its own rule
        QCOMPARE(t.ColumnasLibres(0, 0), 1);
    }

    // A value never leaves its column, even with empty cells after it: a percentage and
    // a group's total print under their own caption, not under the next one's.
    void aValueStaysUnderItsCaption()
    {
        ui::VistaGrilla v;
        // Both value columns are 8 pixels wide and the last one is empty in both rows. That is the
        // layout in which a text would be free to run on, so it shows that numbers do not.
        v.columnas = { columna(QStringLiteral("Rodeo"), 0, 100), columna(QStringLiteral("% MS TMR"), 1, 8, Qt::AlignRight),
                       columna(QStringLiteral("CONVERSION"), 2, 8, Qt::AlignRight) };
        v.filas = { fila({ QStringLiteral("Vacas en ordeñe"), QStringLiteral("44,1 %"), {} }),
                    fila({ QStringLiteral("TOTAL GRUPAL"), QStringLiteral("12.345,67"), {} }) };
        Impresora impresora;
        imprimir(Impresion::Grilla, v, impresora.printer);
        const QVector<test::PalabraPdf> palabras = test::palabrasPdf(impresora.archivo());
        // Finds the box of the first word with exactly this text, or a null rectangle when it was
        // not printed. Words are split at spaces, so "% MS TMR" is looked up by its last word and
        // "44,1 %" by its number.
        const auto caja = [&palabras](const QString& texto) {
            for (const test::PalabraPdf& p : palabras)
                if (p.texto == texto)
                    return p.caja;
            return QRectF();
        };
        const QRectF titulo = caja(QStringLiteral("TMR"));
        const QRectF siguiente = caja(QStringLiteral("CONVERSION"));
        QVERIFY(!titulo.isNull() && !siguiente.isNull());
        for (const QString& valor : { QStringLiteral("44,1"), QStringLiteral("12.345,67") }) {
            const QRectF lugar = caja(valor);
            QVERIFY2(!lugar.isNull(), qPrintable(valor));
            // The two checks together pin the value to its column: it ends before the next caption
            // begins, and it begins before its own caption ends.
            QVERIFY2(lugar.right() < siguiente.left(), qPrintable(valor));
            QVERIFY2(lugar.left() < titulo.right(), qPrintable(valor));
        }
    }

    void numbersAndDatesAreWhole_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("entero");
        QTest::newRow("grouped number") << "364,028" << true;
        QTest::newRow("negative with decimals") << "-1.234.567,890" << true;
        QTest::newRow("date") << "31/12/2026" << true;
        QTest::newRow("date and time") << "31/12/2026 12:30:05" << true;
        QTest::newRow("percent") << "12,5 %" << true;
        QTest::newRow("currency") << "$ 1.200" << true;
        // Leading spaces are the padding for an icon and the ticked box is a prefix added when
        // copying. Neither may turn a number into ordinary text, which could then be broken or run
        // on.
        QTest::newRow("after an icon's room") << "      12" << true;
        QTest::newRow("ticked box") << QStringLiteral("\u2611 10,00") << true;
        QTest::newRow("name") << "Maiz" << false;
        // One word of letters makes the text an ordinary one, even with a number in it. An empty
        // text is not whole either, as there is nothing to keep together.
        QTest::newRow("name with a number") << "Silo 3" << false;
        QTest::newRow("code") << "C1" << false;
        QTest::newRow("empty") << "" << false;
    }
    void numbersAndDatesAreWhole()
    {
        QFETCH(QString, texto);
        QTEST(util::textoEntero(texto), "entero");
    }

    void widthsAreSharedAboveEachMinimum_data()
    {
        QTest::addColumn<QList<double>>("proporciones");
        QTest::addColumn<QList<double>>("minimos");
        QTest::addColumn<double>("total");
        QTest::addColumn<QList<double>>("anchos");
        QTest::newRow("in proportion") << QList<double> { 1, 2, 1 } << QList<double> { 0, 0, 0 } << 400.0
                                       << QList<double> { 100, 200, 100 };
        // Plain shares of 400 would be 100, 100 and 200. The first column needs 200, and the 200
        // left are split 1 to 2 between the others, giving 66.67 and 133.33.
        QTest::newRow("a narrow column takes room from the others in proportion")
            << QList<double> { 1, 1, 2 } << QList<double> { 200, 0, 0 } << 400.0 << QList<double> { 200, 200.0 / 3, 400.0 / 3 };
        // Plain shares of 1000 would be 100, 100 and 800. The first two columns are held at their
        // minimums of 150 and 120, and the last takes the remaining 730.
        QTest::newRow("room taken may push another below its minimum")
            << QList<double> { 1, 1, 8 } << QList<double> { 150, 120, 0 } << 1000.0 << QList<double> { 150, 120, 730 };
        // The minimums add up to 400 for a total of 200, so each is halved. The total is kept even
        // when the minimums cannot be.
        QTest::newRow("minimums above the total are scaled down")
            << QList<double> { 1, 1 } << QList<double> { 300, 100 } << 200.0 << QList<double> { 150, 50 };
        QTest::newRow("without proportions, equal shares")
            << QList<double> { 0, 0 } << QList<double> { 0, 0 } << 100.0 << QList<double> { 50, 50 };
    }
    void widthsAreSharedAboveEachMinimum()
    {
        QFETCH(QList<double>, proporciones);
        QFETCH(QList<double>, minimos);
        QFETCH(double, total);
        QFETCH(QList<double>, anchos);
        const QVector<double> calculados = repartirAnchos(proporciones, minimos, total);
        // The sizes are compared first because the loop indexes both lists. The widths are
        // compared with a tolerance since thirds have no exact value in binary.
        QCOMPARE(calculados.size(), anchos.size());
        for (int i = 0; i < anchos.size(); ++i)
            QVERIFY2(qAbs(calculados[i] - anchos[i]) < 1e-6, qPrintable(QString::number(calculados[i])));
    }

    // Numbers, dates and header words print whole and inside the page; a long name
    // takes as many lines as its words need, and nothing is cut. Many number columns
    // turn a grid's page, and make a list's font smaller.
    void aPrintedListFitsItsPage_data()
    {
        QTest::addColumn<Impresion>("como");
        QTest::addColumn<int>("columnasDeStock");
        QTest::newRow("fitted list") << Impresion::Ajustada << 1;
        QTest::newRow("list at its own widths") << Impresion::SinAjustar << 1;
        QTest::newRow("grid") << Impresion::Grilla << 1;
        QTest::newRow("fitted list of many numbers") << Impresion::Ajustada << 9;
        QTest::newRow("grid of many numbers") << Impresion::Grilla << 9;
    }
    void aPrintedListFitsItsPage()
    {
        QFETCH(Impresion, como);
        QFETCH(int, columnasDeStock);
        Impresora impresora;
        imprimir(como, anchos(columnasDeStock), impresora.printer);

        const QString texto = test::textoPdf(impresora.archivo());
        // Each value is paired with how often it must appear: once for each of the three rows,
        // times the number of stock columns for the stock, and once for the footer amount. A value
        // broken over two lines or cut short would not be found as one text, and its count would
        // fall.
        const QList<QPair<QString, int>> enteros = { { QStringLiteral("31/12/2026"), 3 },
                                                     { QStringLiteral("-1.234.567,890"), 3 },
                                                     { QStringLiteral("364.028,125"), 3 * columnasDeStock },
                                                     { QStringLiteral("-9.999.999,990"), 1 } };
        for (const auto& [entero, veces] : enteros)
            QCOMPARE(texto.count(entero), veces);
        const QVector<test::PalabraPdf> palabras = test::palabrasPdf(impresora.archivo());
        // Holds every word of the document, not only the captions, so the same list serves to look
        // for the words of the long description too.
        QStringList encabezado;
        for (const test::PalabraPdf& p : palabras)
            encabezado.append(p.texto);
        for (const QString& palabra : QStringLiteral("Descripcion del alimento Fecha de Compra Precio Unitario Stock Proporcion")
                                          .split(QLatin1Char(' ')))
            QVERIFY2(encabezado.contains(palabra), qPrintable(palabra));
        for (const QString& palabra : anchos().filas[0].textos[0].split(QLatin1Char(' ')))
            QVERIFY2(encabezado.contains(palabra), qPrintable(palabra));
        QVERIFY(!texto.contains(QStringLiteral("\u2026")));

        QCOMPARE(test::palabrasEncimadas(palabras), QStringList());
        // Read after printing, because a grid may have turned the page. The half point allowed
        // below absorbs rounding in the word boxes.
        const QRectF pagina = impresora.printer.pageLayout().paintRect(QPageLayout::Point);
        for (const test::PalabraPdf& p : palabras)
            QVERIFY2(p.caja.right() <= pagina.right() + 0.5, qPrintable(p.texto));
    }

    // A grid too wide for a portrait page at its own font is printed across a landscape
    // one; a narrow one stays upright.
    void aWideGridTurnsThePage_data()
    {
        QTest::addColumn<int>("columnasDeStock");
        QTest::addColumn<bool>("apaisada");
        QTest::newRow("narrow") << 1 << false;
        QTest::newRow("wide") << 9 << true;
    }
    void aWideGridTurnsThePage()
    {
        QFETCH(int, columnasDeStock);
        Impresora impresora;
        imprimir(Impresion::Grilla, anchos(columnasDeStock), impresora.printer);
        QFETCH(bool, apaisada);
        QCOMPARE(impresora.printer.pageLayout().orientation() == QPageLayout::Landscape, apaisada);
        const QVector<test::PalabraPdf> palabras = test::palabrasPdf(impresora.archivo());
        QVERIFY(!palabras.isEmpty());
        const QSizeF hoja = impresora.printer.pageLayout().fullRect(QPageLayout::Point).size();
        // The page width found in the PDF is compared with the printer's layout, so the file
        // itself has to be turned and not just the setting. Both are rounded because A4 is not a
        // whole number of points.
        QCOMPARE(qRound(palabras.first().anchoPagina), qRound(hoja.width()));
        QCOMPARE(hoja.width() > hoja.height(), apaisada);
        int enteros = 0;
        // Adds 1 for each matching word. All stock values must survive the turn: 3 in the narrow
        // grid and 27 in the wide one.
        for (const test::PalabraPdf& p : palabras)
            enteros += p.texto == QStringLiteral("364.028,125");
        QCOMPARE(enteros, 3 * columnasDeStock);
    }

    // The print preview shows a wide grid on landscape pages too.
    void thePreviewOfAWideGridIsLandscape()
    {
        util::ImpresionGrilla g;
        g.Fuente = QFont(QStringLiteral("DejaVu Sans"), 9);
        // Stays empty if the dialog is never found, so the comparison at the end fails instead of
        // passing on a default orientation.
        std::optional<QPageLayout::Orientation> orientacion;
        // Queued before the dialog opens and run by the dialog's own event loop. The reject call
        // is what lets VistaPrevia return; without it the test would wait forever.
        QTimer::singleShot(0, this, [&orientacion] {
            auto* dialogo = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialogo)
                return;
            orientacion = dialogo->findChild<QPrintPreviewWidget*>()->orientation();
            dialogo->reject();
        });
        g.VistaPrevia(anchos(9), nullptr);
        QCOMPARE(orientacion, std::optional(QPageLayout::Landscape));
    }

    // Hidden columns and columns of buttons are for the screen: neither their captions
    // nor their values are printed. A button beside a value leaves the value printed.
    void hiddenAndButtonColumnsAreNotPrinted()
    {
        ui::VistaGrilla v = notas(0);
        ui::ColumnaMostrada oculta = columna(QStringLiteral("Oculta"), 3, 50);
        oculta.visible = false;
        // These columns take items 4 and 5, after the hidden column's item 3. The rows below fill
        // six texts to match.
        v.columnas << oculta << columna(QStringLiteral("d"), 4, 20) << columna(QStringLiteral("Mapa"), 5, 50);
        for (int i = 0; i < 3; ++i) {
            ui::FilaMostrada f = fila({ QStringLiteral("01/02/2024"), QStringLiteral("Nota %1").arg(i),
                                        QStringLiteral("1,00"), QStringLiteral("QXZ%1").arg(i), QString(),
                                        i == 0 ? QStringLiteral("Ver") : QString() });
            // Item 4 is a button in each row and has no text, so its column is left out. Item 5 is
            // a button only in the first row, where it has the text "Ver", and that column is
            // printed.
            f.botones = { false, false, false, false, true, i == 0 };
            v.filas.append(f);
        }
        Impresora impresora;
        imprimir(Impresion::Grilla, v, impresora.printer);
        QStringList impresas;
        for (const test::PalabraPdf& p : test::palabrasPdf(impresora.archivo()))
            impresas << p.texto;
        for (const QString& palabra : QStringList { "Fecha", "Nota", "Importe", "Mapa", "Ver" })
            QVERIFY2(impresas.contains(palabra), qPrintable(palabra));
        // The list is searched for whole words, so the caption "d" is not found inside longer
        // words that contain that letter.
        for (const QString& palabra : QStringList { "Oculta", "QXZ0", "QXZ1", "d" })
            QVERIFY2(!impresas.contains(palabra), qPrintable(palabra));
    }

    void theTitleBlockAndFooterTakeTheirRoom_data()
    {
        QTest::addColumn<Titulos>("a");
        QTest::addColumn<Titulos>("b");
        QTest::addColumn<double>("diferencia");
        // How many lines of 8-point text are added to the fixed difference in twips. Their height
        // depends on the font, so it is measured in the test and not written as a number.
        QTest::addColumn<int>("lineasDe8");
        QTest::newRow("size 0 prints as 8") << Titulos { "Notas", 0, {}, 0, {}, {} }
                                              << Titulos { "Notas", 8, {}, 0, {}, {} } << 0.0 << 0;
        // The first title's size of 30 must leave no trace: with "Otra" given to the print call,
        // only one line in size 8 is printed, just as in the second case.
        QTest::newRow("Enc replaces both lines, in the second line's size")
            << Titulos { "Notas", 30, "Del mes", 8, "Otra", {} } << Titulos { {}, 0, "Del mes", 8, {}, {} } << 0.0 << 0;
        // Both cases print "Otra" in size 8. Only the first has a title property set, and that
        // alone adds the 250 twips after the titles.
        QTest::newRow("room after the titles only with a title set")
            << Titulos { {}, 0, "Del mes", 8, "Otra", {} } << Titulos { {}, 0, {}, 8, "Otra", {} } << 250.0 << 0;
        // The footer text takes 500 twips plus its own line, which is 8 points high although no
        // size is given.
        QTest::newRow("footer text below the table")
            << Titulos { {}, 0, {}, 0, {}, "Fin" } << Titulos { {}, 0, {}, 0, {}, {} } << 500.0 << 1;
    }
    void theTitleBlockAndFooterTakeTheirRoom()
    {
        QFETCH(Titulos, a);
        QFETCH(Titulos, b);
        QFETCH(double, diferencia);
        QFETCH(int, lineasDe8);
        Lienzo lienzo;
        print::ImpresionHoja hoja(lienzo.painter);
        QFont ocho = hoja.Font();
        ocho.setPointSize(8);
        const double esperado = diferencia + lineasDe8 * hoja.TextHeight(QStringLiteral("x"), ocho);
        QVERIFY(qAbs(finDeLista(a) - finDeLista(b) - esperado) < 0.01);
    }

    void aLargerTitleTakesMoreRoom()
    {
        // Twelve points more are 240 twips at 20 twips a point, so a margin of 100 holds whatever
        // the font's exact line height is.
        QVERIFY(finDeLista({ "Notas", 20, {}, 0, {}, {} }) > finDeLista({ "Notas", 8, {}, 0, {}, {} }) + 100);
    }

    void aLongListPrintsOnePageMoreForEveryPageOfRows()
    {
        PrintListView p;
        p.TextEncabezado1 = QStringLiteral("Notas Recordatorias");
        p.TextPiePagina = QStringLiteral("Forrax Pleniter");
        p.AjustarColumnas = true;
        // The same p is used for each print, captured by reference, because the table of the last
        // print is measured through p.CTPL() further down. Each call gets its own printer and so
        // its own file.
        auto paginas = [&p](int filas) {
            Impresora impresora;
            p.ImprimirListView(notas(filas), impresora.printer);
            return impresora.paginas();
        };
        QCOMPARE(paginas(1), 1);
        const int muchas = paginas(150);
        QVERIFY(muchas > 2);

        // The rows one page takes below the column headers.
        Impresora medida;
        QPainter painter(&medida.printer);
        print::ImpresionHoja hoja(painter);
        // Measured on a printer set up like the others, with the table left by the 150-row print,
        // so the number fits the pages counted above.
        const int porPagina = p.CTPL()->CalcNumRowsPerPage(hoja, true, false);
        painter.end();
        // Adding exactly one page's worth of rows moves the end of the list to the same place one
        // page later, wherever the last page ended.
        QCOMPARE(paginas(150 + porPagina), muchas + 1);
    }

    void fittedColumnsFillThePageWidthLessTwoCentimetres()
    {
        PrintListView p;
        p.AjustarColumnas = true;
        Impresora impresora;
        p.ImprimirListView(notas(3), impresora.printer);
        double total = 0;
        for (int c = 0; c < p.CTPL()->Cols(); ++c)
            total += p.CTPL()->ColWidth(c);
        const int resolucion = impresora.printer.resolution();
        // The printable width goes from printer dots to twips: dots * 1440 / dots per inch.
        const double ancho = impresora.printer.pageLayout().paintRectPixels(resolucion).width() * 1440.0 / resolucion;
        // Two centimetres are 2 / 2.54 * 1440, about 1134 twips. The tolerance of 2 twips covers
        // the rounding to whole dots.
        QVERIFY(qAbs(total - (ancho - 1134)) < 2);
    }

    void theOrientationIsApplied()
    {
        PrintListView p;
        // A value of 2 stands for landscape, and it is the print call that applies it to the
        // printer.
        p.Orientacion = 2;
        Impresora impresora;
        p.ImprimirListView(notas(3), impresora.printer);
        QCOMPARE(impresora.printer.pageLayout().orientation(), QPageLayout::Landscape);
    }

    void aFailureGoesUpAndTheJobIsDiscarded_data()
    {
        QTest::addColumn<bool>("sinColumnas");
        QTest::addColumn<bool>("carpetaInexistente");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("a list without shown columns") << true << false << "Valor de propiedad no válido";
        QTest::newRow("a printer that cannot start") << false << true << "Error de impresora";
    }
    void aFailureGoesUpAndTheJobIsDiscarded()
    {
        QFETCH(bool, sinColumnas);
        QFETCH(bool, carpetaInexistente);
        // Records the message boxes. The list must stay empty below: a failed print raises its
        // error to the caller and tells the user nothing itself.
        test::ScriptedDialogs dialogos;
        ui::VistaGrilla v = notas(5);
        if (sinColumnas)
            v.columnas.clear();
        Impresora impresora;
        // Nothing creates the folder "no/existe", so the printer cannot open its output file and
        // the job fails at the start.
        if (carpetaInexistente)
            impresora.printer.setOutputFileName(impresora.carpeta.filePath(QStringLiteral("no/existe/lista.pdf")));
        PrintListView p;
        p.TextEncabezado1 = QStringLiteral("Notas");
        const std::optional<AppError> falla = test::errorRaised([&] { p.ImprimirListView(v, impresora.printer); });
        QVERIFY(falla);
        QTEST(falla->description(), "mensaje");
        QVERIFY(dialogos.shown.isEmpty());
        QVERIFY(!QFile::exists(impresora.archivo()));
        // Nothing is left open: the printer takes the next job.
        v = notas(5);
        // The same list printer and the same QPrinter are used again, so anything left open or
        // half done by the failure would show here. The file name asked for by paginas() is the
        // new one.
        impresora.printer.setOutputFileName(impresora.carpeta.filePath(QStringLiteral("otra.pdf")));
        p.ImprimirListView(v, impresora.printer);
        QCOMPARE(impresora.paginas(), 1);
    }

    void theGridPageHeaderTakesRoomOnEveryPage()
    {
        util::ImpresionGrilla g;
        g.PieIzquierda = QStringLiteral("La Estancia - Ruta 5 - 555-1234");
        g.PieDerecha = QStringLiteral("Forrax Pleniter - 01/02/2024");
        // Enough rows for several pages, so that the room lost on each of them adds up to more
        // than one whole page.
        ui::VistaGrilla v = notas(480);
        auto paginas = [&](const QString& encabezado) {
            g.Encabezado = encabezado;
            Impresora impresora;
            g.Imprimir(v, impresora.printer);
            return impresora.paginas();
        };
        const int sinEncabezado = paginas({});
        QVERIFY(sinEncabezado > 2);
        // Ten header lines take about ten rows' room on each page, not on the first only.
        QVERIFY(paginas(QStringList(10, QStringLiteral("Alimentos")).join(QLatin1Char('\n'))) >= sinEncabezado + 2);
    }

    void thePreviewShowsTheListPages()
    {
        PrintListView p;
        p.TextEncabezado1 = QStringLiteral("Historial de Precios");
        int paginas = 0;
        QTimer::singleShot(0, this, [&paginas] {
            // A failed check inside the lambda only leaves the lambda. The page count then stays 0
            // and the check after the preview fails as well.
            auto* dialogo = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialogo);
            paginas = dialogo->findChild<QPrintPreviewWidget*>()->pageCount();
            dialogo->reject();
        });
        p.VistaPrevia(notas(200), nullptr);
        QVERIFY(paginas > 2);
    }

    // The preview's pages cannot be drawn: the window that asked tells it in its standard
    // form, Spanish first.
    void aPreviewThatCannotBeDrawnIsToldByItsWindow()
    {
        test::ScriptedDialogs dialogos;
        QWidget ventana;
        // The object name is what appears in the message text and in its title, so the expected
        // strings below depend on it.
        ventana.setObjectName(QStringLiteral("FrmNotas"));
        ui::VistaGrilla v = notas(5);
        v.columnas.clear();
        // Closes whichever modal window is open, so that VistaPrevia can return even though its
        // pages could not be drawn.
        QTimer::singleShot(0, this, [] {
            if (QWidget* dialogo = QApplication::activeModalWidget())
                dialogo->close();
        });
        PrintListView().VistaPrevia(v, &ventana);
        QVERIFY(!dialogos.shown.isEmpty());
        // A view without columns raises error 380, the same failure that a direct print passes up
        // to its caller. Here the preview has a window, and the message is shown in that window's
        // name.
        QCOMPARE(dialogos.shown.first().text, QStringLiteral("Error 380 (Valor de propiedad no válido) en Formulario FrmNotas"));
        QCOMPARE(dialogos.shown.first().title, QStringLiteral(" Error FrmNotas"));
        QCOMPARE(dialogos.shown.first().icon, MsgIcon::Critical);
    }
};

// Creates the QApplication that fonts, pixmaps and dialogs need, then runs the slots in order. The
// moc output is included after it because the class with Q_OBJECT is defined in this source and
// not in a header.
QTEST_MAIN(TestImpresionLista)
#include "tst_impresion_lista.moc"
