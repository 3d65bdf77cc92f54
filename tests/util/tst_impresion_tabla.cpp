/*
 * Checks how clsTablePrintL lays out, paginates and draws a table, mostly by recording the
 * primitives that reach a fake paint engine instead of comparing pixels. llenar builds a table
 * with known heights and widths, Dibujo gives it a recorded sheet and follows its NewPage signal,
 * and each stroke is stored with the number of the sheet in force at that moment. The tests then
 * compare sheet numbers, texts and rectangles with figures worked out by hand in units of 1/1440
 * inch. A table has to be filled before it is drawn, and its dimensions have to be set before its
 * content, because setting the rows clears what was there. The last two drawing tests go through a
 * real PDF printer and the preview dialog and count pages.
 */
#include <functional>

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/base/AppError.h"
#include "platform/print/ImpresionHoja.h"
#include "support/Errores.h"
#include "util/clsTablePrintL.h"

using namespace forrax;
using forrax::util::clsTablePrintL;
using forrax::print::ImpresionHoja;

namespace {

// What reached the paint engine, with the sheet it was drawn on.
struct Trazo {
    enum Tipo { Texto, Rectangulo, Linea, Imagen };
    Tipo tipo;
    int hoja;
    // For a line, the rectangle runs from its first point to its second, so its width or height
    // can be zero or negative.
    QRectF rect;  // a text's baseline origin is rect's top left
    QString texto;
    QRectF recorte;  // the clip in force; null when none
};

// Paint engine that paints nothing and appends each text, rectangle, line and pixmap to trazos in
// drawing order. Polygons are dropped, so an outline drawn as a polygon would not be found by the
// tests.
class MotorRegistro : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating any of them, which could turn one call
    // into other primitives than those the table asked for.
    MotorRegistro()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // State changes need no handling because anotar asks the painter for the clip at the moment of
    // each stroke.
    void updateState(const QPaintEngineState&) override { }
    Type type() const override { return QPaintEngine::User; }

    // Just the target rectangle is kept; neither the pixmap nor its source rectangle is recorded,
    // so tests can check where a picture lands but not which part of it is shown.
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { anotar(Trazo::Imagen, r); }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // The point is the left end of the baseline, not the top of the text, hence the empty
        // size. Tests that check a text's height on the page have to add the font's ascent.
        anotar(Trazo::Texto, QRectF(p, QSizeF()), item.text());
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            anotar(Trazo::Rectangulo, rects[i]);
    }
    // Integer rectangles arrive through their own overload. QRectF keeps their width and height,
    // so a QRect of width 10 at 0 ends at 10 here, although QRect::right() would say 9.
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            anotar(Trazo::Rectangulo, QRectF(rects[i]));
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            anotar(Trazo::Linea, QRectF(lines[i].p1(), lines[i].p2()));
    }
    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            anotar(Trazo::Linea, QRectF(QPointF(lines[i].p1()), QPointF(lines[i].p2())));
    }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }

    QVector<Trazo> trazos;
    // Counts from 1 and is advanced from outside, by Dibujo; the engine itself does not notice
    // page changes.
    int hoja = 1;

private:
    void anotar(Trazo::Tipo tipo, const QRectF& r, const QString& texto = {})
    {
        // Without clipping the null rectangle marks "no clip". clipBoundingRect is in the
        // painter's logical coordinates, the same as the recorded rectangles, so the two can be
        // compared directly.
        const QRectF recorte = painter()->hasClipping() ? painter()->clipBoundingRect() : QRectF();
        trazos.append({ tipo, hoja, r, texto, recorte });
    }
};

// A letter-size sheet at 1440 dots per inch, so that device units are twips.
class HojaRegistrada : public QPaintDevice {
public:
    // 8.5 inches by 1440 gives 12240, and 11 inches by 1440 gives 15840.
    static constexpr int kAncho = 12240;
    static constexpr int kAlto = 15840;

    QPaintEngine* paintEngine() const override { return &motor; }
    // Logical and physical resolution are both 1440, so font sizes in points convert exactly: 8
    // points are 8 * 20 = 160 units. The millimetre sizes are rounded and do not give the exact
    // width.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return kAncho;
        case PdmHeight: return kAlto;
        case PdmWidthMM: return 216;
        case PdmHeightMM: return 279;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 1440;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        // Qt reads this metric as a fixed-point number, so a ratio of 1 has to be returned as the
        // scale factor itself.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

    // Mutable because paintEngine() is const but must hand out a pointer through which painting
    // changes the recording.
    mutable MotorRegistro motor;
};

// Table and expected values both take their font from here; the tests measure it on the recorded
// sheet, so they do not depend on fixed glyph widths.
QFont fuenteTabla()
{
    return QFont(QStringLiteral("DejaVu Sans"), 8);
}

// A table whose row heights come from the minimums: body 300, header 400, footer 350.
void llenar(clsTablePrintL& t, int filas, int cols = 3)
{
    // Dimensions go first: setRows clears texts, widths, alignments and merges, so anything set
    // before it would be lost.
    t.setRows(filas);
    t.setCols(cols);
    t.setHeaderRows(1);
    // The text names its own cell, such as F45C2 for row 45 and column 2, so a recorded text tells
    // which row reached which sheet. With no rows the loop does nothing.
    for (int r = 0; r < filas; ++r)
        for (int c = 0; c < cols; ++c)
            t.setTextMatrix(r, c, QStringLiteral("F%1C%2").arg(r).arg(c));
    for (int c = 0; c < cols; ++c) {
        t.setHeaderText(0, c, QStringLiteral("Col %1").arg(c));
        t.setFooterText(c, QStringLiteral("Pie %1").arg(c));
    }
    // An index of -1 stands for all rows or all columns. One line of this font is lower than each
    // of the minimum heights below, so the minimums decide unless a test lowers them.
    t.setFontMatrix(-1, -1, fuenteTabla());
    t.setHeaderFont(-1, -1, fuenteTabla());
    t.setFooterFont(-1, fuenteTabla());
    t.setColWidth(-1, 1500);
    // The margins leave 15840 - 720 - 720 = 14400 units of height for header, rows and footer;
    // most page counts in the tests start from this figure.
    t.MarginTop = 720;
    t.MarginBottom = 720;
    t.MarginLeft = 500;
    t.CellXOffset = 60;
    t.RowHeightMin = 300;
    t.HeaderRowHeightMin = 400;
    t.FooterRowHeightMin = 350;
    t.PrintHeaderOnEveryPage = true;
}

// Draws on a recorded sheet; each NewPage the table raises starts the next sheet.
struct Dibujo {
    // The constructor connects to the table with a lambda that captures this, and no context
    // object ends the connection. The table must therefore not draw again once this object is
    // gone; the tests declare the table first and draw while both exist.
    explicit Dibujo(clsTablePrintL& tabla)
        : painter(&hojaRegistrada)
        , hoja(painter)
    {
        // Drawing starts at the surface's CurrentY, so it has to be placed at the top margin here.
        // Tests that begin lower on the page overwrite it before calling DrawTable.
        hoja.CurrentY = tabla.MarginTop;
        QObject::connect(&tabla, &clsTablePrintL::NewPage,
                         [this](print::ImpresionHoja&, bool& margenPuesto, bool& cancelar, int ultima) {
                             // ultima is the index of the last row drawn before the break, or -1
                             // when no row has been drawn yet.
                             ultimas.append(ultima);
                             // The sheet number moves on before the test's own handler runs, so
                             // even a cancelled page change counts as a new sheet, though nothing
                             // is drawn on it.
                             ++hojaRegistrada.motor.hoja;
                             if (alCambiarDeHoja)
                                 alCambiarDeHoja(margenPuesto, cancelar);
                         });
    }

    const QVector<Trazo>& trazos() const { return hojaRegistrada.motor.trazos; }
    int hojas() const { return hojaRegistrada.motor.hoja; }

    // An empty text matches every stroke of that kind, so this cannot be used to search for empty
    // texts.
    QVector<Trazo> de(Trazo::Tipo tipo, const QString& texto = {}) const
    {
        QVector<Trazo> hallados;
        for (const Trazo& t : trazos())
            if (t.tipo == tipo && (texto.isEmpty() || t.texto == texto))
                hallados.append(t);
        return hallados;
    }
    // Lists each sheet once, in drawing order, however often the text appears on it.
    QList<int> hojasCon(const QString& texto) const
    {
        QList<int> hojas;
        for (const Trazo& t : de(Trazo::Texto, texto))
            if (!hojas.contains(t.hoja))
                hojas.append(t.hoja);
        return hojas;
    }
    QStringList textosDeHoja(int numero) const
    {
        QStringList textos;
        for (const Trazo& t : de(Trazo::Texto))
            if (t.hoja == numero)
                textos.append(t.texto);
        return textos;
    }
    // The outline drawn around the cell that shows the text.
    QRectF contornoDe(const QString& texto) const
    {
        // When the text was not drawn, value(0) gives a zeroed stroke with sheet 0. No recorded
        // stroke has that sheet, so the function returns a null rectangle.
        const Trazo t = de(Trazo::Texto, texto).value(0);
        // The first recorded rectangle on the same sheet that contains the baseline origin wins. A
        // text drawn on several sheets is looked up on the first of them.
        for (const Trazo& r : de(Trazo::Rectangulo))
            if (r.hoja == t.hoja && r.rect.left() <= t.rect.left() && r.rect.right() >= t.rect.left()
                && r.rect.top() <= t.rect.top() && r.rect.bottom() >= t.rect.top())
                return r.rect;
        return {};
    }

    // Order matters here: the sheet must exist before the painter opens on it and the painter
    // before the surface that wraps it. Destruction runs the other way, so the painter ends while
    // its device is still alive.
    HojaRegistrada hojaRegistrada;
    QPainter painter;
    print::ImpresionHoja hoja;
    QList<int> ultimas;
    // Left empty it is skipped, and the table goes on with its own top margin and without
    // cancelling.
    std::function<void(bool&, bool&)> alCambiarDeHoja;
};

// Counts the page objects in the raw PDF, or gives -1 when the file cannot be opened, which no
// expected page count can equal.
int paginasPdf(const QString& archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The lookahead rejects /Type /Pages, the node that groups the pages, which would otherwise
    // add to the count.
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // Latin-1 turns every byte into one character, so the binary streams cannot break the
    // conversion.
    return int(QString::fromLatin1(f.readAll()).count(pagina));
}

}  // namespace

class TestImpresionTabla : public QObject {
    Q_OBJECT
private slots:
    void rowsAreMeasuredFromTheTallestCellAndItsOffsets()
    {
        clsTablePrintL t;
        llenar(t, 3);
        t.RowHeightMin = 0;
        t.CellYOffset = 30;
        // Mixes both line endings; each has to count as a single break, which gives three lines.
        // With a minimum of 0 this cell sets the height, plus the offset of 30 above and 30 below.
        t.setTextMatrix(1, 2, QStringLiteral("uno\ndos\r\ntres"));
        Dibujo d(t);
        const double linea = QFontMetricsF(fuenteTabla(), &d.hojaRegistrada).lineSpacing();
        QCOMPARE(qRound(t.medirAlturas(d.hoja).cuerpo), qRound(3 * linea + 60));

        t.DrawTable(d.hoja, 0, 1);
        // Every row takes the tall row's height, and the three lines are drawn apart.
        QCOMPARE(qRound(d.contornoDe(QStringLiteral("F0C0")).height()), qRound(3 * linea + 60));
        QCOMPARE(d.de(Trazo::Texto, QStringLiteral("dos")).size(), 1);
        QCOMPARE(d.de(Trazo::Texto, QStringLiteral("tres")).size(), 1);
    }

    void aLongTableBreaksIntoPagesAtTheRowsThatFit()
    {
        clsTablePrintL t;
        llenar(t, 100);
        // Page 1 holds rows 0 to 45, page 2 rows 46 to 91 and page 3 the last eight, 92 to 99, so
        // NewPage is raised twice.
        Dibujo d(t);
        // (15840 - 720 - 720 - 400) / 300 rows; the footer takes one row's room more.
        QCOMPARE(t.CalcNumRowsPerPage(d.hoja, true, false), 46);
        // With the footer: (14400 - 400 - 350) / 300 = 45.5, so 45 rows. The next line leaves out
        // header and footer: 14400 / 300 = 48.
        QCOMPARE(t.CalcNumRowsPerPage(d.hoja, true), 45);
        QCOMPARE(t.CalcNumRowsPerPage(d.hoja, false, false), 48);

        t.DrawTable(d.hoja, 0, 1);
        QCOMPARE(d.ultimas, (QList<int> { 45, 91 }));
        QCOMPARE(d.hojasCon(QStringLiteral("F0C0")), QList<int> { 1 });
        QCOMPARE(d.hojasCon(QStringLiteral("F45C2")), QList<int> { 1 });
        QCOMPARE(d.hojasCon(QStringLiteral("F46C0")), QList<int> { 2 });
        QCOMPARE(d.hojasCon(QStringLiteral("F99C1")), QList<int> { 3 });
        QCOMPARE(d.hojasCon(QStringLiteral("Pie 2")), QList<int> { 3 });
        // Page 2 starts again at the top margin, below the header.
        QCOMPARE(d.contornoDe(QStringLiteral("F46C0")).top(), 720.0 + 400);
        // Below the footer of the last page: 8 rows and the footer.
        QCOMPARE(d.hoja.CurrentY, 720.0 + 400 + 8 * 300 + 350);
    }

    void theHeaderShowsOnTheFirstPageOrOnEvery_data()
    {
        QTest::addColumn<bool>("cadaPagina");
        QTest::addColumn<int>("primeraPagina");
        QTest::addColumn<QList<int>>("conEncabezado");
        QTest::addColumn<QList<int>>("ultimas");
        // Page 1 has the header and 46 rows, up to row 45. Page 2 has none and takes 48, up to row
        // 93.
        QTest::newRow("first page only") << false << 1 << QList<int> { 1 } << QList<int> { 45, 93 };
        QTest::newRow("every page") << true << 1 << QList<int> { 1, 2, 3 } << QList<int> { 45, 91 };
        // A table that begins on page 2 counts its first sheet as a later page, so no header
        // appears and each full sheet takes 48 rows: 0 to 47, then 48 to 95.
        QTest::newRow("started as page 2") << false << 2 << QList<int> {} << QList<int> { 47, 95 };
    }
    void theHeaderShowsOnTheFirstPageOrOnEvery()
    {
        QFETCH(bool, cadaPagina);
        QFETCH(int, primeraPagina);
        clsTablePrintL t;
        llenar(t, 100);
        t.PrintHeaderOnEveryPage = cadaPagina;
        Dibujo d(t);
        t.DrawTable(d.hoja, 0, primeraPagina);
        QTEST(d.hojasCon(QStringLiteral("Col 1")), "conEncabezado");
        QTEST(d.ultimas, "ultimas");
    }

    void aTableWithoutRowsDrawsItsHeaderAndFooterOnly_data()
    {
        QTest::addColumn<double>("altoMinimo");
        QTest::addColumn<double>("margenFila");
        QTest::addColumn<int>("porPagina");
        // The minimum height applies even without rows, so the count is the same 45 as in a filled
        // table; when the body height is zero the result is 0.
        QTest::newRow("minimum height") << 300.0 << 0.0 << 45;
        // Without rows the cell offsets add nothing: rows of no height, which all fit.
        QTest::newRow("cell offset") << 0.0 << 30.0 << 0;
        QTest::newRow("no body height") << 0.0 << 0.0 << 0;
    }
    void aTableWithoutRowsDrawsItsHeaderAndFooterOnly()
    {
        QFETCH(double, altoMinimo);
        QFETCH(double, margenFila);
        clsTablePrintL t;
        llenar(t, 0);
        t.RowHeightMin = altoMinimo;
        t.CellYOffset = margenFila;
        Dibujo d(t);
        QTEST(t.CalcNumRowsPerPage(d.hoja, true), "porPagina");
        t.DrawTable(d.hoja, 0, 1);
        QCOMPARE(d.ultimas, QList<int> {});
        QCOMPARE(d.textosDeHoja(1), (QStringList { "Col 0", "Col 1", "Col 2", "Pie 0", "Pie 1", "Pie 2" }));
    }

    // A row (or the header and one row) taller than the page is drawn on a page of
    // its own and cut by the sheet; the drawing ends.
    void rowsThatCannotFitOnAPageStillEnd_data()
    {
        QTest::addColumn<double>("altoFila");
        QTest::addColumn<double>("altoEncabezado");
        QTest::addColumn<double>("inicio");
        QTest::addColumn<QList<int>>("ultimas");
        QTest::addColumn<int>("hojaDelPie");
        // A row of 20000 exceeds the 14400 available, so each row gets a sheet and the footer
        // moves on to a fourth.
        QTest::newRow("row taller than a page") << 20000.0 << 400.0 << 720.0 << QList<int> { 0, 1, 2 } << 4;
        // Here 14300 + 300 = 14600 passes the limit of 14400 by 200. On the fourth sheet header
        // and footer together, 14300 + 350, do not fit either, yet the footer is drawn there
        // rather than opening page after page.
        QTest::newRow("header and row taller than a page")
            << 300.0 << 14300.0 << 720.0 << QList<int> { 0, 1, 2 } << 4;
        // Starting at 10000, the first row is given a fresh page before anything is drawn, hence
        // the -1 and one sheet more than in the other cases.
        QTest::newRow("tall row started low on the page")
            << 20000.0 << 400.0 << 10000.0 << QList<int> { -1, 0, 1, 2 } << 5;
    }
    void rowsThatCannotFitOnAPageStillEnd()
    {
        QFETCH(double, altoFila);
        QFETCH(double, altoEncabezado);
        QFETCH(double, inicio);
        QFETCH(QList<int>, ultimas);
        clsTablePrintL t;
        llenar(t, 3);
        t.RowHeightMin = altoFila;
        t.HeaderRowHeightMin = altoEncabezado;
        Dibujo d(t);
        d.hoja.CurrentY = inicio;
        // Stops a table that would keep opening pages: the eleventh page change cancels, so the
        // test fails on the comparison below instead of hanging.
        d.alCambiarDeHoja = [&](bool&, bool& cancelar) { cancelar = d.ultimas.size() > 10; };
        t.DrawTable(d.hoja, 0, 1);
        QCOMPARE(d.ultimas, ultimas);
        // A leading -1 means the first sheet stayed empty, so row 0 is expected on sheet 2.
        const int primera = ultimas.first() == -1 ? 2 : 1;
        for (int r = 0; r < 3; ++r)
            QCOMPARE(d.hojasCon(QStringLiteral("F%1C0").arg(r)), QList<int> { primera + r });
        QTEST(d.hojasCon(QStringLiteral("Pie 0")).value(0), "hojaDelPie");
    }

    void aFooterThatDoesNotFitOpensTheNextPage_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<double>("altoPie");
        QTest::addColumn<QList<int>>("ultimas");
        // 46 rows end at 720 + 400 + 13800 = 14920, which leaves 200 above the limit of 15120, too
        // little for a footer of 350. With 45 rows it ends at 14970 and fits.
        QTest::newRow("rows fill the page") << 46 << 350.0 << QList<int> { 45 };
        // No page can hold this footer, so one page change is made and it is then drawn
        // regardless; a second attempt would gain nothing.
        QTest::newRow("footer taller than a page") << 2 << 20000.0 << QList<int> { 1 };
        QTest::newRow("footer fits") << 45 << 350.0 << QList<int> {};
    }
    void aFooterThatDoesNotFitOpensTheNextPage()
    {
        QFETCH(int, filas);
        QFETCH(double, altoPie);
        QFETCH(QList<int>, ultimas);
        clsTablePrintL t;
        llenar(t, filas);
        t.FooterRowHeightMin = altoPie;
        Dibujo d(t);
        t.DrawTable(d.hoja, 0, 1);
        QCOMPARE(d.ultimas, ultimas);
        QCOMPARE(d.hojasCon(QStringLiteral("Pie 1")), QList<int> { int(ultimas.size()) + 1 });
        // The footer reaches the bottom margin only when nothing else can be done.
        if (altoPie < 1000)
            QVERIFY(d.hoja.CurrentY <= HojaRegistrada::kAlto - t.MarginBottom);
    }

    void aPageWithoutRoomForARowIsLeftEmpty()
    {
        clsTablePrintL t;
        llenar(t, 2);
        Dibujo d(t);
        // Leaves 299 units, one less than a row. The header must not be left alone at the foot of
        // the sheet either, so the first sheet has no text at all.
        d.hoja.CurrentY = HojaRegistrada::kAlto - t.MarginBottom - 299;
        t.DrawTable(d.hoja, 0, 1);
        QCOMPARE(d.ultimas, QList<int> { -1 });
        QCOMPARE(d.textosDeHoja(1), QStringList {});
        QVERIFY(d.textosDeHoja(2).contains(QStringLiteral("F1C2")));
    }

    void startingPastTheLastRowDrawsHeaderAndFooter()
    {
        clsTablePrintL t;
        llenar(t, 5);
        Dibujo d(t);
        // A start index beyond the five rows is treated as a table with no rows left, not as an
        // error.
        t.DrawTable(d.hoja, 9, 1);
        QCOMPARE(d.textosDeHoja(1), (QStringList { "Col 0", "Col 1", "Col 2", "Pie 0", "Pie 1", "Pie 2" }));
        QCOMPARE(d.ultimas, QList<int> {});
    }

    void theNewPageHandlerCanCancelOrPlaceTheTop()
    {
        clsTablePrintL t;
        llenar(t, 100);
        Dibujo cancelado(t);
        cancelado.alCambiarDeHoja = [](bool&, bool& cancelar) { cancelar = true; };
        t.DrawTable(cancelado.hoja, 0, 1);
        // Cancelling ends the drawing at once: CurrentY stays below row 45 of the first page, and
        // the footer is not drawn.
        QCOMPARE(cancelado.hojas(), 2);
        QCOMPARE(cancelado.textosDeHoja(2), QStringList {});
        QCOMPARE(cancelado.hoja.CurrentY, 720.0 + 400 + 46 * 300);
        QCOMPARE(cancelado.de(Trazo::Texto, QStringLiteral("Pie 0")).size(), 0);

        clsTablePrintL t2;
        llenar(t2, 100);
        Dibujo colocado(t2);
        // Setting margenPuesto tells the table that CurrentY has already been placed, so it
        // continues from 3000 instead of returning to MarginTop.
        colocado.alCambiarDeHoja = [&colocado](bool& margenPuesto, bool&) {
            colocado.hoja.CurrentY = 3000;
            margenPuesto = true;
        };
        t2.DrawTable(colocado.hoja, 0, 1);
        QCOMPARE(colocado.contornoDe(QStringLiteral("F46C0")).top(), 3000.0 + 400);
    }

    void theSurfaceGetsItsFontBack()
    {
        clsTablePrintL t;
        llenar(t, 3);
        // A bold row in the middle makes the table change fonts while drawing, and the surface's
        // own font differs from both, so a font left behind would show.
        QFont negrita = fuenteTabla();
        negrita.setBold(true);
        t.setFontMatrix(1, -1, negrita);
        Dibujo d(t);
        const QFont propia(QStringLiteral("DejaVu Serif"), 14);
        d.hoja.setFont(propia);
        t.DrawTable(d.hoja, 0, 1);
        QCOMPARE(d.hoja.Font(), propia);
    }

    void textsSitInTheirCellsByAlignment_data()
    {
        QTest::addColumn<int>("alineacion");
        QTest::newRow("left") << 0;
        QTest::newRow("centre") << 1;
        QTest::newRow("right") << 2;
    }
    void textsSitInTheirCellsByAlignment()
    {
        QFETCH(int, alineacion);
        clsTablePrintL t;
        llenar(t, 1, 2);
        t.RowHeightMin = 1000;
        t.setColAlignment(1, alineacion);
        Dibujo d(t);
        t.DrawTable(d.hoja, 0, 1);
        const Trazo texto = d.de(Trazo::Texto, QStringLiteral("F0C1")).value(0);
        const QFontMetricsF medidas(fuenteTabla(), &d.hojaRegistrada);
        const double ancho = medidas.horizontalAdvance(QStringLiteral("F0C1"));
        // Column 1 runs from 2000 to 3500. Taking off the offset of 60 on each side leaves 2060 to
        // 3440 for the text.
        const double izquierda = 500 + 1500 + 60;
        const double derecha = 500 + 3000 - 60;
        const double esperado = alineacion == 0 ? izquierda
            : alineacion == 2                   ? derecha - ancho
                                                : (izquierda + derecha - ancho) / 2;
        // The tolerance of two units absorbs rounding in the text layout.
        QVERIFY2(qAbs(texto.rect.left() - esperado) <= 2, qPrintable(QString::number(texto.rect.left())));
        // Centred on the row: the cell's top moves down by half the room the text leaves.
        const double arriba = 720 + 400 + int(1000 - qRound(medidas.lineSpacing())) / 2;
        QVERIFY(qAbs(texto.rect.top() - (arriba + medidas.ascent())) <= 2);
    }

    // Cut at the right whatever the alignment: a number cut at the left reads as another number.
    void aTextWiderThanItsCellIsCutAtTheInnerEdge_data()
    {
        QTest::addColumn<int>("alineacion");
        QTest::newRow("left") << 0;
        QTest::newRow("centre") << 1;
        QTest::newRow("right") << 2;
    }
    void aTextWiderThanItsCellIsCutAtTheInnerEdge()
    {
        QFETCH(int, alineacion);
        clsTablePrintL t;
        llenar(t, 1, 2);
        t.setColAlignment(0, alineacion);
        t.setColWidth(0, 600);
        const QString largo = QStringLiteral("Una nota demasiado larga para su columna");
        t.setTextMatrix(0, 0, largo);
        Dibujo d(t);
        t.DrawTable(d.hoja, 0, 1);
        const QVector<Trazo> textos = d.de(Trazo::Texto, largo);
        QCOMPARE(textos.size(), 1);  // whole, on one line, without an ellipsis
        // The column spans 500 to 1100, so its inner edges are 560 and 1040. The text starts at
        // 560 in all three alignments, and the clip ends at 1040.
        QCOMPARE(textos[0].rect.left(), 500.0 + 60);
        QCOMPARE(textos[0].recorte.right(), 500.0 + 600 - 60);
    }

    void mergesDrawEqualNeighboursAsOneCell()
    {
        clsTablePrintL t;
        llenar(t, 4);
        t.setTextMatrix(0, 0, QStringLiteral("A"));
        t.setTextMatrix(1, 0, QStringLiteral("A"));
        t.setTextMatrix(2, 0, QStringLiteral("A"));
        t.setMergeCol(0, true);
        t.setTextMatrix(3, -1, QStringLiteral("Grupo"));
        t.setMergeRow(3, true);
        // Column 2 is aligned right on purpose: the merged row crosses it, and its text must still
        // follow column 0, where the run starts.
        t.setColAlignment(2, 2);
        Dibujo d(t);
        t.DrawTable(d.hoja, 0, 1);
        QCOMPARE(d.de(Trazo::Texto, QStringLiteral("A")).size(), 1);
        // Three rows of 300 become one outline 900 high, and below it the merged row spans three
        // columns of 1500.
        QCOMPARE(d.contornoDe(QStringLiteral("A")), QRectF(500, 720 + 400, 1500, 900));
        QCOMPARE(d.de(Trazo::Texto, QStringLiteral("Grupo")).size(), 1);
        QCOMPARE(d.contornoDe(QStringLiteral("Grupo")), QRectF(500, 720 + 400 + 900, 4500, 300));
        // Aligned as the column where the run begins.
        QCOMPARE(d.de(Trazo::Texto, QStringLiteral("Grupo"))[0].rect.left(), 500.0 + 60);
    }

    void aMergeDownAColumnStopsAtThePageBreak()
    {
        clsTablePrintL t;
        llenar(t, 48);
        t.setTextMatrix(-1, 0, QStringLiteral("A"));
        t.setMergeCol(0, true);
        Dibujo d(t);
        t.DrawTable(d.hoja, 0, 1);
        // All 48 rows are equal, but 46 fill the first page and two go to the second. The run is
        // drawn once per sheet, so the text shows again after the break.
        QCOMPARE(d.hojasCon(QStringLiteral("A")), (QList<int> { 1, 2 }));
        QCOMPARE(d.de(Trazo::Texto, QStringLiteral("A")).size(), 2);
        QCOMPARE(d.contornoDe(QStringLiteral("A")).height(), 46 * 300.0);
    }

    void headerMergesSpanRowsAndColumns()
    {
        clsTablePrintL t;
        llenar(t, 1);
        // A second header row is added after llenar, so header font, widths and texts are given
        // again behind it.
        t.setHeaderRows(2);
        t.setHeaderFont(-1, -1, fuenteTabla());
        t.setColWidth(-1, 1500);
        const QStringList arriba { "Fecha", "Peso", "Peso" };
        const QStringList abajo { "Fecha", "Min", "Max" };
        for (int c = 0; c < 3; ++c) {
            t.setHeaderText(0, c, arriba[c]);
            t.setHeaderText(1, c, abajo[c]);
        }
        t.setMergeHeaderCol(0, true);
        t.setMergeHeaderRow(0, true);
        t.CenterMergedHeader = true;
        Dibujo d(t);
        t.DrawTable(d.hoja, 0, 1);
        QCOMPARE(d.de(Trazo::Texto, QStringLiteral("Fecha")).size(), 1);
        QCOMPARE(d.contornoDe(QStringLiteral("Fecha")), QRectF(500, 720, 1500, 800));
        QCOMPARE(d.de(Trazo::Texto, QStringLiteral("Peso")).size(), 1);
        QCOMPARE(d.contornoDe(QStringLiteral("Peso")), QRectF(2000, 720, 3000, 400));
        const double ancho = QFontMetricsF(fuenteTabla(), &d.hojaRegistrada).horizontalAdvance(QStringLiteral("Peso"));
        // The merged cell covers columns 1 and 2, from 2000 to 5000, so its centre is 3500 and the
        // text begins half its width to the left of it.
        QVERIFY(qAbs(d.de(Trazo::Texto, QStringLiteral("Peso"))[0].rect.left() - (3500 - ancho / 2)) <= 2);
    }

    // Where a run down a column meets a run across a row, the column's run wins and
    // every text is still drawn once, inside its own column.
    void crossingMergesDrawEachColumnsRun()
    {
        clsTablePrintL t;
        llenar(t, 2, 2);
        t.setTextMatrix(-1, -1, QStringLiteral("X"));
        t.setMergeCol(0, true);
        t.setMergeCol(1, true);
        t.setMergeRow(0, true);
        t.setMergeRow(1, true);
        Dibujo d(t);
        t.DrawTable(d.hoja, 0, 1);
        const QVector<Trazo> textos = d.de(Trazo::Texto, QStringLiteral("X"));
        QCOMPARE(textos.size(), 2);
        // The count alone would not settle it, since two runs across the rows would also give two
        // texts. One on each side of 2000, where column 1 begins, shows that the runs go down.
        QVERIFY(textos[0].rect.left() < 2000 && textos[1].rect.left() > 2000);
    }

    void picturesCountTowardsTheRowAndAreCutToTheColumn()
    {
        clsTablePrintL t;
        llenar(t, 2, 2);
        t.RowHeightMin = 0;
        t.CellYOffset = 30;
        t.setColWidth(0, 300);
        t.setColAlignment(1, 2);
        // At 96 dots per inch a pixel is 1440 / 96 = 15 units, so 32 pixels are 480.
        QPixmap icono(32, 32);  // 480 twips
        icono.fill(Qt::red);
        t.setPictureMatrix(0, 0, icono);
        t.setPictureMatrix(0, 1, icono);
        t.ResizeCellsToPicHeight = true;
        Dibujo d(t);
        QCOMPARE(t.medirAlturas(d.hoja).cuerpo, 480.0 + 60);
        t.DrawTable(d.hoja, 0, 1);
        const QVector<Trazo> imagenes = d.de(Trazo::Imagen);
        QCOMPARE(imagenes.size(), 2);
        // The first column is 300 wide and leaves 300 - 120 = 180 for the picture, which keeps its
        // full height. The second is aligned right and starts at 2300 - 60 - 480 = 1760.
        QCOMPARE(imagenes[0].rect, QRectF(500 + 60, 720 + 400 + 30, 300 - 120, 480));
        QCOMPARE(imagenes[1].rect, QRectF(500 + 300 + 1500 - 60 - 480, 720 + 400 + 30, 480, 480));
    }

    // Zero rows are allowed, but a table needs at least one column and one header row. The first
    // value of each case picks the setter in poner.
    void dimensionsOutOfRangeAreRefused_data()
    {
        QTest::addColumn<int>("cual");
        QTest::addColumn<int>("valor");
        QTest::newRow("rows below 0") << 0 << -1;
        QTest::newRow("no columns") << 1 << 0;
        QTest::newRow("no header rows") << 2 << 0;
    }
    void dimensionsOutOfRangeAreRefused()
    {
        QFETCH(int, cual);
        QFETCH(int, valor);
        clsTablePrintL t;
        llenar(t, 4);
        const std::function<void(int)> poner[] = { [&](int v) { t.setRows(v); }, [&](int v) { t.setCols(v); },
                                                   [&](int v) { t.setHeaderRows(v); } };
        QCOMPARE(test::errorNumber([&] { poner[cual](valor); }), AppError::kInvalidPropertyValue);
        // A refused value must leave the table as it was, so the range check has to come before
        // the setter clears anything; the last cell's text shows that the content survived.
        QCOMPARE(t.rows(), 4);
        QCOMPARE(t.Cols(), 3);
        QCOMPARE(t.HeaderRows(), 1);
        QCOMPARE(t.TextMatrix(3, 2), QStringLiteral("F3C2"));
    }

    void settingADimensionClearsTheContent()
    {
        clsTablePrintL t;
        llenar(t, 4);
        t.setColAlignment(1, 2);
        t.setMergeCol(1, true);
        t.setMergeRow(2, true);
        // The same count as before still clears everything, so calling setRows is not harmless
        // when the number does not change.
        t.setRows(4);
        QCOMPARE(t.TextMatrix(3, 2), QString());
        QCOMPARE(t.HeaderText(0, 1), QString());
        QCOMPARE(t.FooterText(1), QString());
        QCOMPARE(t.ColWidth(0), 15.0);
        QCOMPARE(t.ColAlignment(1), 0);
        QVERIFY(!t.MergeCol(1));
        QVERIFY(!t.MergeRow(2));
    }

    void negativeIndicesWriteEveryRowOrColumn()
    {
        clsTablePrintL t;
        t.setRows(3);
        t.setCols(2);
        t.setTextMatrix(-1, 1, QStringLiteral("x"));
        // Written after column 1, so it replaces the x in row 2, while the other rows of column 0
        // stay empty.
        t.setTextMatrix(2, -1, QStringLiteral("y"));
        t.setColWidth(-1, 900);
        QCOMPARE(t.TextMatrix(0, 1), QStringLiteral("x"));
        QCOMPARE(t.TextMatrix(1, 1), QStringLiteral("x"));
        QCOMPARE(t.TextMatrix(1, 0), QString());
        QCOMPARE(t.TextMatrix(2, 0), QStringLiteral("y"));
        QCOMPARE(t.ColWidth(1), 900.0);
        // Indices start at 0, so 3 in a table of three rows is already out of range; the same
        // holds for column 2 of two when reading.
        QCOMPARE(test::errorNumber([&] { t.setTextMatrix(3, 0, QStringLiteral("z")); }), 9);
        QCOMPARE(test::errorNumber([&] { t.TextMatrix(0, 2); }), 9);
    }

    void aFooterTurnedOnAfterTheDimensionsIsDrawn()
    {
        clsTablePrintL t;
        // The dimensions are set while the footer is off. Its cells must exist all the same, or
        // turning it on later would leave nowhere to store its texts.
        t.HasFooter = false;
        llenar(t, 2);
        t.HasFooter = true;
        t.setFooterText(0, QStringLiteral("Total"));
        Dibujo d(t);
        t.DrawTable(d.hoja, 0, 1);
        QCOMPARE(d.hojasCon(QStringLiteral("Total")), QList<int> { 1 });
    }

    void printsOnAPdfPrinterPageByPage()
    {
        QTemporaryDir carpeta;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(carpeta.filePath(QStringLiteral("tabla.pdf")));
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
        clsTablePrintL t;
        llenar(t, 20);
        // An inch a row on 10 printable inches: 9 rows under the header of each page.
        t.MarginTop = 0;
        t.MarginBottom = 0;
        t.RowHeightMin = 1440;
        t.HeaderRowHeightMin = 1440;
        t.FooterRowHeightMin = 1440;
        t.Imprimir(printer);
        // Twenty rows split into 9, 9 and 2, and the last page still has room for the footer. The
        // file is read straight after Imprimir, so the printing must be complete when it returns.
        QCOMPARE(paginasPdf(printer.outputFileName()), 3);
    }

    void thePreviewShowsTheTablePages()
    {
        clsTablePrintL t;
        llenar(t, 20);
        t.RowHeightMin = 1440;
        int paginas = 0;
        // VistaPrevia blocks in the dialog's own event loop, so the check is queued beforehand and
        // runs inside that loop. Rejecting the dialog lets the call return.
        QTimer::singleShot(0, this, [&paginas] {
            auto* dialogo = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialogo);
            paginas = dialogo->findChild<QPrintPreviewWidget*>()->pageCount();
            dialogo->reject();
        });
        t.VistaPrevia(nullptr);
        // The default page size can vary with the printer, so the test asks just for more than one
        // page; twenty rows of an inch do not fit on one letter sheet.
        QVERIFY(paginas >= 2);
    }
};

// Fonts, pixmaps and the preview dialog need the application object this macro creates. The moc
// file is included below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestImpresionTabla)
#include "tst_impresion_tabla.moc"
