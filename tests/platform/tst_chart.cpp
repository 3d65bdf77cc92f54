/*
 * Tests the charts in their three outputs: the view on screen, the picture drawn without a window
 * and the printed sheet. Two sample designs, one of daily kilograms and one of times of day, go
 * through the data tables. The view's tests read back what Qt's chart holds, then send mouse
 * events at the place positionOf() gives and compare the tooltip and the signals. Pictures are
 * judged by counting pixels near a colour, and print by searching the PDF. A view must be shown
 * and exposed before its positions are used.
 */
#include <set>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFile>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QXYSeries>

#include "platform/chart/ChartPicture.h"
#include "platform/chart/ChartPrint.h"
#include "platform/chart/ChartView.h"
#include "support/Pdf.h"
#include "support/Raton.h"

using namespace forrax;
using namespace forrax::chart;

// Lets a design travel in a QTest data column and be taken out by QFETCH. It has to stand outside
// every namespace and before the first use of the type in a column.
Q_DECLARE_METATYPE(forrax::chart::ChartDesign)

namespace {

// A fixed date, not today's, so that the labels and tooltips written out in the tables stay right.
const QDate kLunes(2026, 3, 9);
// With this locale the thousands are split by a dot, as in the expected "1.234".
const QLocale kLocale(QLocale::Spanish, QLocale::Argentina);

// The x of each point is a place in `labels`, not a date: { 1, 1234 } of "Carga" belongs to the
// label at 1, 10/03/2026. The same data serves the four kinds, so their rows differ only in how
// the chart holds and shows them.
ChartDesign comparativo(ChartKind kind)
{
    ChartDesign design;
    design.kind = kind;
    design.title = QStringLiteral("Sucesos de la semana");
    design.labels = { QStringLiteral("09/03/2026"), QStringLiteral("10/03/2026"), QStringLiteral("11/03/2026") };
    design.x.title = QStringLiteral("Fecha");
    design.y.title = QStringLiteral("Kilos");
    design.locale = kLocale;
    design.series = { { .name = QStringLiteral("Prescripto"), .points = { { 0, 1000 }, { 1, 1500 }, { 2, 1200 } } },
        { .name = QStringLiteral("Carga"), .points = { { 0, 900 }, { 1, 1234 }, { 2, 1300 } } } };
    return design;
}

// Unloads of two herds at their times of day over two days, one herd fed twice on a day.
ChartDesign horarios()
{
    ChartDesign design;
    design.kind = ChartKind::Scatter;
    design.title = QStringLiteral("Horarios");
    design.x = { .title = QStringLiteral("Dias"), .format = AxisFormat::Date };
    design.y = { .title = QStringLiteral("Horas"), .format = AxisFormat::TimeOfDay };
    // Here x is a Julian day number and y the minutes since midnight: 450 is 07:30 and 845 is
    // 14:05, the same as 14 * 60 + 5 below. There are no `labels`, so the axis has to write its
    // texts from these numbers.
    const double lunes = double(kLunes.toJulianDay());
    design.series
        = { { .name = QStringLiteral("Lote 1"), .points = { { lunes, 450 }, { lunes, 845 }, { lunes + 1, 460 } } },
              { .name = QStringLiteral("Lote 2"), .points = { { lunes + 1, 14 * 60 + 5 } } } };
    return design;
}

// The tooltip the view shows when the mouse rests on a place of it.
QString tooltipEn(ChartView& view, QPoint punto)
{
    // Sent straight to the viewport, so the answer is there when sendEvent returns, with no wait
    // for the delay of a resting mouse.
    QHelpEvent ayuda(QEvent::ToolTip, punto, view.viewport()->mapToGlobal(punto));
    QApplication::sendEvent(view.viewport(), &ayuda);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The series of a chart as the chart holds them: "name: x;y x;y", a bar set's or a
// pie's values by place.
QStringList seriesDe(const QChart& chart)
{
    QStringList l;
    for (QAbstractSeries* s : chart.series()) {
        if (const auto* xy = qobject_cast<const QXYSeries*>(s)) {
            QStringList puntos;
            // Ten digits are needed for Julian days, which have seven. With the default of six,
            // two days in a row would both read 2.46111e+06 and a point on the wrong day would
            // pass.
            for (const QPointF& p : xy->points())
                puntos << QString::number(p.x(), 'g', 10) + QLatin1Char(';') + QString::number(p.y(), 'g', 10);
            l << xy->name() + QStringLiteral(": ") + puntos.join(QLatin1Char(' '));
        } else if (const auto* barras = qobject_cast<const QBarSeries*>(s)) {
            // One bar series holds a set for each series of the design, so it adds several lines
            // to the list, where an XY series adds one.
            for (const QBarSet* set : barras->barSets()) {
                QStringList valores;
                for (int i = 0; i < set->count(); ++i)
                    valores << QStringLiteral("%1;%2").arg(i).arg(set->at(i));
                l << set->label() + QStringLiteral(": ") + valores.join(QLatin1Char(' '));
            }
        } else if (const auto* torta = qobject_cast<const QPieSeries*>(s)) {
            QStringList porciones;
            for (const QPieSlice* p : torta->slices())
                porciones << p->label() + QLatin1Char(';') + QString::number(p->value());
            l << torta->name() + QStringLiteral(": ") + porciones.join(QLatin1Char(' '));
        }
    }
    return l;
}

// The labels an axis writes.
QStringList etiquetasDe(QAbstractAxis* eje)
{
    // Bars and the other kinds write their labels with different axis classes. An axis of plain
    // numbers is neither, and gives the empty list that the tables expect for kilograms.
    if (auto* c = qobject_cast<QBarCategoryAxis*>(eje))
        return c->categories();
    if (auto* c = qobject_cast<QCategoryAxis*>(eje))
        return c->categoriesLabels();
    return {};
}

// The pixels of an image close to a colour.
int pixelesDe(const QImage& imagen, const QColor& color)
{
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            // Adds up the differences of the three channels and takes less than 30 as the same
            // colour, which lets in slightly blended edges. White against the chart's background
            // EEEEFF differs by 17 + 17 + 0 = 34, so plain white paper isn't counted as
            // background.
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green())
                    + std::abs(c.blue() - color.blue())
                < 30)
                ++n;
        }
    return n;
}

// The width and height of the first page of a PDF file, in points, as its media box says.
QSizeF paginaPdf(const QString& archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 turns each byte into one character, so the binary parts of the PDF don't disturb the
    // search. The first match is used, and the box has to start at 0 0. Without a match the size
    // is -1 x -1, which fails the caller's check that the page is wider than high.
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])"))
              .match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

} // namespace

class TestChart : public QObject {
    Q_OBJECT
private slots:
    // Every kind of chart: the chart holds the series, points and axes the design gives;
    // the mouse resting on a point shows its tooltip; a double click a little off the
    // point reports that point and no other.
    void vista_data()
    {
        QTest::addColumn<ChartDesign>("design");
        QTest::addColumn<QStringList>("series");
        QTest::addColumn<QStringList>("etiquetasX");
        QTest::addColumn<QStringList>("etiquetasY");
        QTest::addColumn<PointRef>("elegido");
        QTest::addColumn<QString>("tooltip");

        const QStringList dias = { "09/03/2026", "10/03/2026", "11/03/2026" };
        // PointRef { 1, 1 } is the second point of the second series, "Carga" with 1234, which the
        // tooltip writes with its series, its label and the locale's thousands dot.
        QTest::newRow("lineas") << comparativo(ChartKind::Line)
                                << QStringList { "Prescripto: 0;1000 1;1500 2;1200", "Carga: 0;900 1;1234 2;1300" }
                                << dias << QStringList() << PointRef { 1, 1 }
                                << QStringLiteral("[Carga] Día 10/03/2026: 1.234");
        ChartDesign barras = comparativo(ChartKind::Bar);
        // An angle other than zero, so that the comparison in vista() shows the design's value
        // reached the axis.
        barras.x.labelsAngle = 20;
        QTest::newRow("barras") << barras
                                << QStringList { "Prescripto: 0;1000 1;1500 2;1200", "Carga: 0;900 1;1234 2;1300" }
                                << dias << QStringList() << PointRef { 1, 1 }
                                << QStringLiteral("[Carga] Día 10/03/2026: 1.234");
        QTest::newRow("dispersion") << comparativo(ChartKind::Scatter)
                                    << QStringList { "Prescripto: 0;1000 1;1500 2;1200", "Carga: 0;900 1;1234 2;1300" }
                                    << dias << QStringList() << PointRef { 0, 2 }
                                    << QStringLiteral("[Prescripto] Día 11/03/2026: 1.200");
        // A pie takes the first series alone: its points become slices named by the labels, and
        // "Carga" isn't drawn. There are no axes, hence the two empty lists.
        QTest::newRow("torta") << comparativo(ChartKind::Pie)
                               << QStringList { "Prescripto: 09/03/2026;1000 10/03/2026;1500 11/03/2026;1200" }
                               << QStringList() << QStringList() << PointRef { 0, 1 }
                               << QStringLiteral("[Prescripto] Día 10/03/2026: 1.500");

        ChartDesign unPunto = comparativo(ChartKind::Line);
        unPunto.labels = QStringList { "09/03/2026" };
        // A point that brings its own text shows that text alone, without the series, day and
        // value put together for the others.
        unPunto.series = { { .name = QStringLiteral("Real"), .points = { { 0, 80.5, QStringLiteral("propio") } } } };
        unPunto.y.decimals = 1;
        QTest::newRow("un punto, su propio texto")
            << unPunto << QStringList { "Real: 0;80.5" } << QStringList { "09/03/2026" } << QStringList()
            << PointRef { 0, 0 } << QStringLiteral("propio");

        const QString dia = QString::number(kLunes.toJulianDay());
        const QString martes = QString::number(kLunes.toJulianDay() + 1);
        // The first series has two points on the same day, at 07:30 and 14:05, so x isn't enough
        // to pick one: { 0, 1 } must give 14:05. The hours axis runs over the whole day in steps
        // of three hours, whatever the range of the points.
        QTest::newRow("horas del dia") << horarios()
                                       << QStringList { "Lote 1: " + dia + ";450 " + dia + ";845 " + martes + ";460",
                                              "Lote 2: " + martes + ";845" }
                                       << QStringList { "09/03/2026", "10/03/2026" }
                                       << QStringList { "00:00", "03:00", "06:00", "09:00", "12:00", "15:00", "18:00",
                                              "21:00", "24:00" }
                                       << PointRef { 0, 1 } << QStringLiteral("[Lote 1] Día 09/03/2026: 14:05");
    }
    void vista()
    {
        QFETCH(ChartDesign, design);
        QFETCH(QStringList, series);
        QFETCH(QStringList, etiquetasX);
        QFETCH(QStringList, etiquetasY);
        QFETCH(PointRef, elegido);
        QFETCH(QString, tooltip);

        ChartView view;
        view.resize(800, 500);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.draw(design);
        // Gives the event loop a moment before positions are asked for, so that they are those of
        // the chart as laid out.
        QTest::qWait(20);
        QChart* chart = view.chart();
        QCOMPARE(chart->title(), design.title);
        QCOMPARE(seriesDe(*chart), series);
        if (design.kind != ChartKind::Pie) {
            // value(0) gives null instead of failing an assertion when there is no axis, which is
            // why a pie must stay out of this block.
            QAbstractAxis* x = chart->axes(Qt::Horizontal).value(0);
            QAbstractAxis* y = chart->axes(Qt::Vertical).value(0);
            QCOMPARE(x->titleText(), design.x.title);
            QCOMPARE(x->labelsAngle(), design.x.labelsAngle);
            QCOMPARE(y->titleText(), design.y.title);
            QCOMPARE(etiquetasDe(x), etiquetasX);
            QCOMPARE(etiquetasDe(y), etiquetasY);
        }
        // The colour follows the place of the series in the chart. Bars stay out because their one
        // series holds all the sets.
        for (int s = 0; s < chart->series().size() && design.kind != ChartKind::Bar; ++s)
            if (const auto* xy = qobject_cast<const QXYSeries*>(chart->series().at(s)))
                QCOMPARE(xy->color(), seriesColor(s));

        const QPoint punto = view.positionOf(elegido);
        QVERIFY(view.viewport()->rect().contains(punto));
        // For bars, { 1, 1 } finds no second series in the chart, and value() gives null, so this
        // check is passed over; the bar itself is checked further down by Qt's own signal.
        if (auto* xy = qobject_cast<QXYSeries*>(chart->series().value(elegido.series))) {
            // where the chart itself draws the point
            const QPointF enGrafico = chart->mapToPosition(xy->at(elegido.point), xy);
            // Goes from the chart's coordinates to the scene's and then to the view's, as `punto`
            // is in pixels of the view. Two pixels of leeway cover the rounding on the way.
            QVERIFY((view.mapFromScene(chart->mapToScene(enGrafico)) - punto).manhattanLength() <= 2);
        }
        // Aimed 3 pixels right and 2 down, since a user rarely hits the exact point. The click and
        // the double click use the same offset.
        QCOMPARE(tooltipEn(view, punto + QPoint(3, 2)), tooltip);

        QSignalSpy clics(&view, &ChartView::pointClicked);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, punto + QPoint(3, 2));
        QCOMPARE(clics.size(), 1);
        QCOMPARE(clics.first().first().value<PointRef>(), elegido);

        QSignalSpy dobles(&view, &ChartView::pointDoubleClicked);
        // the chart's own items see the same bar or slice under the mouse
        QList<int> barrasDeQt;
        QList<QString> porcionesDeQt;
        // The set's index is the design's series and `i` the place in the labels, so Qt's own
        // report can be compared with PointRef. This shows that positionOf() falls on the bar
        // really drawn, not just on a place the view takes for it. The connections must be made
        // before the double click.
        if (auto* barras = qobject_cast<QBarSeries*>(chart->series().value(0)))
            connect(barras, &QBarSeries::doubleClicked, this,
                [&barrasDeQt, barras](int i, QBarSet* set) { barrasDeQt << barras->barSets().indexOf(set) << i; });
        if (auto* torta = qobject_cast<QPieSeries*>(chart->series().value(0)))
            connect(torta, &QPieSeries::doubleClicked, this, [&](QPieSlice* p) { porcionesDeQt << p->label(); });
        test::dobleClic(view.viewport(), punto + QPoint(3, 2));
        QCOMPARE(dobles.size(), 1);
        QCOMPARE(dobles.first().first().value<PointRef>(), elegido);
        if (design.kind == ChartKind::Bar)
            QCOMPARE(barrasDeQt, (QList<int> { elegido.series, elegido.point }));
        if (design.kind == ChartKind::Pie)
            QCOMPARE(porcionesDeQt, QList<QString> { design.labels.at(elegido.point) });

        // far from every point: no tooltip, nothing reported
        test::dobleClic(view.viewport(), QPoint(4, 4));
        // Still 1, the signal of the double click before: the one in the corner added none.
        QCOMPARE(dobles.size(), 1);
        QCOMPARE(tooltipEn(view, QPoint(4, 4)), QString());
    }

    // A series without points is drawn, with its name, and nothing answers the mouse.
    void serieVacia()
    {
        ChartDesign design = comparativo(ChartKind::Line);
        design.series = { { .name = QStringLiteral("Nada") } };
        ChartView view;
        view.resize(600, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.draw(design);
        // The space after the colon stays because seriesDe() joins an empty list of points to the
        // name.
        QCOMPARE(seriesDe(*view.chart()), QStringList { "Nada: " });
        QSignalSpy dobles(&view, &ChartView::pointDoubleClicked);
        test::dobleClic(view.viewport(), view.viewport()->rect().center());
        QCOMPARE(dobles.size(), 0);
        QCOMPARE(tooltipEn(view, view.viewport()->rect().center()), QString());
    }

    // Drawn again, a chart keeps its colours, and a scatter's series each get a symbol of
    // their own.
    void coloresYSimbolosFijos()
    {
        const ChartDesign design = horarios();
        // Compared pixel by pixel: colours or symbols that depended on how many charts were drawn
        // before would make the second picture differ.
        QCOMPARE(chartImage(design, QSize(500, 300)), chartImage(design, QSize(500, 300)));
        QList<QImage> simbolos;
        for (Marker m : { Marker::Circle, Marker::Square, Marker::Diamond, Marker::Triangle, Marker::TriangleDown,
                 Marker::TriangleLeft, Marker::TriangleRight, Marker::Cross, Marker::XCross, Marker::Star,
                 Marker::Pentagon, Marker::Hexagon }) {
            const QImage s = markerImage(m, Qt::blue, 13);
            QVERIFY(pixelesDe(s, Qt::blue) > 4);
            // Each new symbol is compared with all those before it, so two that look alike at 13
            // pixels fail here, and the message gives the number of the marker.
            QVERIFY2(!simbolos.contains(s), qPrintable(QString::number(int(m))));
            simbolos << s;
        }
        // A set drops repeats, so a size of 11 means that the first eleven series share no symbol.
        std::set<Marker> porSerie;
        for (int i = 0; i < 11; ++i)
            porSerie.insert(seriesMarker(i));
        QCOMPARE(porSerie.size(), 11);
    }

    // The picture of every kind of chart, drawn without a window: of the size asked for,
    // with its series in their colours.
    void imagen_data()
    {
        QTest::addColumn<ChartDesign>("design");
        QTest::addColumn<QColor>("color");
        QTest::newRow("lineas") << comparativo(ChartKind::Line) << seriesColor(1);
        ChartDesign barras = comparativo(ChartKind::Bar);
        barras.x.labelsAngle = 20;
        QTest::newRow("barras") << barras << seriesColor(1);
        QTest::newRow("dispersion") << comparativo(ChartKind::Scatter) << seriesColor(1);
        // In a pie the colours go by slice, so seriesColor(2) is that of the third slice,
        // 11/03/2026, although only one series is drawn.
        QTest::newRow("torta") << comparativo(ChartKind::Pie) << seriesColor(2);
        QTest::newRow("horas del dia") << horarios() << seriesColor(1);
        ChartDesign propio = comparativo(ChartKind::Line);
        // A colour set in the design must win over the one the series would get by its place.
        propio.series[0].color = QColor(0x00FF00);
        QTest::newRow("color propio") << propio << QColor(0x00FF00);
    }
    void imagen()
    {
        QFETCH(ChartDesign, design);
        QFETCH(QColor, color);
        const QImage imagen = chartImage(design, QSize(420, 260));
        QCOMPARE(imagen.size(), QSize(420, 260));
        QVERIFY2(pixelesDe(imagen, color) > 20, qPrintable(QString::number(pixelesDe(imagen, color))));
        QVERIFY(pixelesDe(imagen, QColor(0xEEEEFF)) > 1000); // the chart's background
        // The same chart without series must hold no pixel of the colour. This proves that the
        // pixels counted above come from the series and not from the title, the axes or the
        // background.
        ChartDesign vacio = design;
        vacio.series.clear();
        QCOMPARE(pixelesDe(chartImage(vacio, QSize(420, 260)), color), 0);
    }

    // The printed chart: one landscape sheet with the chart's texts and the logo; the
    // printer keeps the orientation it had. A chart never shown takes the sheet's room.
    void impresion_data()
    {
        QTest::addColumn<QSize>("tamano");
        QTest::newRow("como se ve") << QSize(800, 500);
        // An empty QSize stands for a chart that has no size on screen to copy.
        QTest::newRow("nunca mostrado") << QSize();
    }
    void impresion()
    {
        QFETCH(QSize, tamano);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("grafico.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // Set to portrait on purpose: the sheet must come out landscape and the printer must be
        // portrait again afterwards. Starting from landscape, neither check would prove anything.
        printer.setPageOrientation(QPageLayout::Portrait);
        printChart(printer, comparativo(ChartKind::Line), tamano);
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
        const QSizeF pagina = paginaPdf(pdf);
        QVERIFY2(pagina.width() > pagina.height(),
            qPrintable(QStringLiteral("%1 x %2").arg(pagina.width()).arg(pagina.height())));
        const QString texto = test::textoPdf(pdf);
        for (const char* t : { "Sucesos", "Prescripto", "Carga", "10/03/2026", "Kilos" })
            QVERIFY2(texto.contains(QString::fromUtf8(t)), qPrintable(texto));
        // The text taken from the PDF is expected to hold one form feed for each sheet.
        QCOMPARE(texto.count(QLatin1Char('\f')), 1); // one sheet
        // The logo leaves no text to look for, so the raw file is searched for an image object
        // instead.
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromLatin1(f.readAll())
                    .contains(QRegularExpression(QStringLiteral(R"(/Subtype\s*/Image)")))); // the logo
    }
};

// The views and tooltips are widgets and need a QApplication, which the guiless form of this macro
// doesn't create.
QTEST_MAIN(TestChart)
#include "tst_chart.moc"
