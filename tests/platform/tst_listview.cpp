/*
 * Drives a report grid with the editing extension attached through simulated mouse and keyboard
 * input, and checks what ends up in the records, the signals and the painted header. Fixture
 * builds and shows the grid, attaches the extension and logs its edit signals as text, so a case
 * can compare a whole sequence at once. An edit begins with a double click after a static request
 * flag was set; BeforeEdit may stop it, Change follows the typing, and AfterEdit may rewrite or
 * refuse the text before it is stored. Further cases cover the tooltip, column captions, the
 * skinned header and the shortening of captions.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHoverEvent>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include "platform/ui/grid/ReportGrid.h"
#include "platform/ui/lista/EncabezadoPiel.h"
#include "platform/ui/lista/GloboAyuda.h"
#include "platform/ui/lista/cSubclassListView.h"

using namespace forrax::ui;

namespace {

// The colours of the test skin's nine slices: normal, hot and pressed, each a
// left edge, a middle and a right edge.
const QColor kPiel[9] = {QColor(200, 200, 200), QColor(200, 200, 200), QColor(90, 90, 90),
                         QColor(250, 250, 0),   QColor(0, 200, 0),     QColor(250, 250, 0),
                         QColor(0, 0, 120),     QColor(0, 0, 250),     QColor(0, 0, 120)};
constexpr int kRebanada = 10;
constexpr int kAltoPiel = 30;

// Paints slice k over x = 10k to 10k + 9, so the hot middle, k = 4, covers 40 to 49.
QPixmap pielDePrueba()
{
    QPixmap piel(9 * kRebanada, kAltoPiel);
    QPainter p(&piel);
    for (int k = 0; k < 9; ++k)
        p.fillRect(k * kRebanada, 0, kRebanada, kAltoPiel, kPiel[k]);
    return piel;
}

// A grid of three rows and three editable columns with the extension attached.
struct Fixture {
    ReportGrid grid;
    cSubclassListView extension;
    QStringList log;

    Fixture()
    {
        // The flag is static and outlives each fixture; without the reset a request left by one
        // case could open an editor in the next.
        cSubclassListView::Edicion_Solicitada = false;
        grid.resize(480, 240);
        for (const char* c : {"Nombre", "Kg", "Obs"})
            grid.addColumn(grid.columnCount(), QString::fromLatin1(c), 120)->setEditable(true);
        grid.setAllowEdit(true);
        for (const char* n : {"a", "b", "c"})
            grid.records().add()->addItems({QString::fromLatin1(n), QStringLiteral("7"), QString()});
        grid.populate();
        extension.SubClassListView(&grid);
        grid.show();
        grid.activateWindow();
        // editar() finds the editor through the application's focus widget, so the window has to
        // be active first.
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        // Qt calls slots in the order they were connected, so the log takes its entry before a
        // handler added by a case changes the arguments.
        QObject::connect(&extension, &cSubclassListView::BeforeEdit, &grid,
                         [this](int c, bool&) { log << QStringLiteral("before %1").arg(c); });
        QObject::connect(&extension, &cSubclassListView::AfterEdit, &grid,
                         [this](int c, bool&, QString& t) { log << QStringLiteral("after %1 %2").arg(c).arg(t); });
        QObject::connect(&extension, &cSubclassListView::Change, &grid,
                         [this](int c, const QString& t) { log << QStringLiteral("change %1 %2").arg(c).arg(t); });
    }

    QTreeView* vista() const { return grid.vistaFilas(); }
    QPoint centro(int fila, int columna) const
    {
        return vista()->visualRect(vista()->model()->index(fila, columna)).center();
    }
    QString texto(int fila, int columna) const { return grid.records().at(fila)->item(columna)->text(); }
    void clic(int fila, int columna) { QTest::mouseClick(vista()->viewport(), Qt::LeftButton, {}, centro(fila, columna)); }
    // Double-clicks a cell, as the program's user does after the program asked for an edit.
    QLineEdit* editar(int fila, int columna, bool solicitada = true)
    {
        cSubclassListView::Edicion_Solicitada = solicitada;
        QTest::mouseDClick(vista()->viewport(), Qt::LeftButton, {}, centro(fila, columna));
        // Null tells the caller that no edit began. The cast gives null as well when the focus is
        // not on a line edit.
        if (!grid.isEditing())
            return nullptr;
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
    // Packs the row into x and the column into y: QPoint(2, 0) is the first cell of the third row.
    QPoint actual() const { return QPoint(extension.FilaActual(), extension.ColumnaActual()); }

    QImage cabecera() const { return vista()->header()->grab().toImage(); }
    int seccion(int i) const { return vista()->header()->sectionViewportPosition(i); }
};

// Counts exact matches only, so blended pixels at the edge of a letter do not count. Both bounds
// are inclusive because QRect's right() and bottom() are the last pixels inside.
int pixelesDeColor(const QImage& imagen, const QRect& zona, const QColor& color)
{
    int n = 0;
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            n += imagen.pixelColor(x, y) == color;
    return n;
}

}  // namespace

// Cases that need a grid build their own Fixture, so no log, selection or connection carries over
// from one to the next. The static request flag is the state they share, and the fixture's
// constructor clears it.
class TestListView : public QObject {
    Q_OBJECT
private slots:
    void editOpensOnlyWhenAskedFor()
    {
        Fixture f;
        QVERIFY(!f.editar(1, 0, false));
        QVERIFY(f.log.isEmpty());
        // The grid's own ways of opening an editor are off: a click on the selected cell, a key.
        f.clic(1, 0);
        f.clic(1, 0);
        QTest::keyClick(f.vista(), Qt::Key_X);
        QVERIFY(!f.grid.isEditing());
        QLineEdit* caja = f.editar(1, 0);
        QVERIFY(caja);
        // Opening the editor uses up the request, so one request gives one edit.
        QVERIFY(!cSubclassListView::Edicion_Solicitada);
        QCOMPARE(caja->text(), QStringLiteral("b"));
        // The old text is selected on opening; that is why typing in the other cases replaces it
        // instead of adding to it.
        QCOMPARE(caja->selectedText(), QStringLiteral("b"));
        QCOMPARE(f.log, QStringList{QStringLiteral("before 0")});
    }

    void beforeEditMayKeepTheEditorClosed()
    {
        Fixture f;
        QObject::connect(&f.extension, &cSubclassListView::BeforeEdit, &f.grid, [](int, bool& cancel) { cancel = true; });
        QVERIFY(!f.editar(0, 1));
        // A cancelled edit uses up its request too; a later double click needs a new one.
        QVERIFY(!cSubclassListView::Edicion_Solicitada);
    }

    void enterWritesAndMovesTheCurrentCell_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        // Holds row and column as actual() does. With three rows and three columns, Enter in (1,
        // 2) goes to (2, 0), and in (2, 2) back to (0, 0).
        QTest::addColumn<QPoint>("siguiente");
        QTest::newRow("one column right") << 0 << 0 << QPoint(0, 1);
        QTest::newRow("from the last column to the next row") << 1 << 2 << QPoint(2, 0);
        QTest::newRow("from the last cell to the first") << 2 << 2 << QPoint(0, 0);
    }

    void enterWritesAndMovesTheCurrentCell()
    {
        QFETCH(int, fila);
        QFETCH(int, columna);
        QFETCH(QPoint, siguiente);
        Fixture f;
        QLineEdit* caja = f.editar(fila, columna);
        QVERIFY(caja);
        QTest::keyClicks(caja, QStringLiteral("xy"));
        QTest::keyClick(caja, Qt::Key_Return);
        QVERIFY(!f.grid.isEditing());
        QCOMPARE(f.texto(fila, columna), QStringLiteral("xy"));
        // Two typed characters give two Change entries, x and then xy; Enter adds the single
        // AfterEdit with the final text.
        QCOMPARE(f.log, (QStringList{QStringLiteral("before %1").arg(columna), QStringLiteral("change %1 x").arg(columna),
                                     QStringLiteral("change %1 xy").arg(columna),
                                     QStringLiteral("after %1 xy").arg(columna)}));
        QCOMPARE(f.actual(), siguiente);
    }

    void afterEditMayRewriteOrRefuse()
    {
        Fixture f;
        QObject::connect(&f.extension, &cSubclassListView::AfterEdit, &f.grid, [](int, bool& cancel, QString& t) {
            if (t == QLatin1String("no"))
                cancel = true;
            // Runs for a refused text as well, so the handler hands back NO; the cell must still
            // keep its 7.
            t = t.toUpper();
        });
        QLineEdit* caja = f.editar(0, 0);
        QTest::keyClicks(caja, QStringLiteral("si"));
        QTest::keyClick(caja, Qt::Key_Return);
        QCOMPARE(f.texto(0, 0), QStringLiteral("SI"));
        QCOMPARE(f.actual(), QPoint(0, 1));

        caja = f.editar(1, 1);
        QTest::keyClicks(caja, QStringLiteral("no"));
        QTest::keyClick(caja, Qt::Key_Return);
        QVERIFY(!f.grid.isEditing());
        QCOMPARE(f.texto(1, 1), QStringLiteral("7"));
        // A refusal closes the editor yet leaves the current cell in place, while the accepted
        // text above moved it from (0, 0) to (0, 1).
        QCOMPARE(f.actual(), QPoint(1, 1));
    }

    void escapeDiscardsTheTypedText()
    {
        Fixture f;
        QLineEdit* caja = f.editar(2, 1);
        QTest::keyClicks(caja, QStringLiteral("99"));
        QTest::keyClick(caja, Qt::Key_Escape);
        QVERIFY(!f.grid.isEditing());
        QCOMPARE(f.texto(2, 1), QStringLiteral("7"));
        QVERIFY(!f.log.contains(QStringLiteral("after 1 99")));
        QCOMPARE(f.actual(), QPoint(2, 1));
    }

    void anUnchangedTextRaisesNothingButMovesOn()
    {
        Fixture f;
        QLineEdit* caja = f.editar(0, 1);
        QTest::keyClick(caja, Qt::Key_Return);
        QCOMPARE(f.texto(0, 1), QStringLiteral("7"));
        // Neither Change nor AfterEdit appears, yet the current cell goes from (0, 1) to (0, 2).
        QCOMPARE(f.log, QStringList{QStringLiteral("before 1")});
        QCOMPARE(f.actual(), QPoint(0, 2));
    }

    void aClickElsewhereConfirmsTheEdit()
    {
        Fixture f;
        QLineEdit* caja = f.editar(0, 0);
        QTest::keyClicks(caja, QStringLiteral("z"));
        f.clic(2, 2);
        QVERIFY(!f.grid.isEditing());
        QCOMPARE(f.texto(0, 0), QStringLiteral("z"));
        QCOMPARE(f.actual(), QPoint(2, 2));  // the click chose the new current cell
    }

    void keysMayBeDroppedOrReplaced()
    {
        Fixture f;
        QObject::connect(&f.extension, &cSubclassListView::KeyPress, &f.grid, [](int, bool& cancel, int& tecla) {
            // tecla holds a character code and not a Qt key: Qt::Key_X equals capital 'X'. Of 1x,5
            // the x is dropped and the comma becomes a point, which leaves 1.5.
            if (tecla == 'x')
                cancel = true;
            if (tecla == ',')
                tecla = '.';
        });
        QLineEdit* caja = f.editar(0, 1);
        QTest::keyClicks(caja, QStringLiteral("1x,5"));
        QCOMPARE(caja->text(), QStringLiteral("1.5"));
        QTest::keyClick(caja, Qt::Key_Backspace);
        QCOMPARE(caja->text(), QStringLiteral("1."));
        QTest::keyClick(caja, Qt::Key_Return);
        QCOMPARE(f.texto(0, 1), QStringLiteral("1."));
    }

    void editorTakesItsColours()
    {
        Fixture f;
        f.extension.SetPropertyTextBoxEdit(Qt::yellow, Qt::blue);
        QLineEdit* caja = f.editar(0, 0);
        QCOMPARE(caja->palette().color(QPalette::Base), QColor(Qt::yellow));
        QCOMPARE(caja->palette().color(QPalette::Text), QColor(Qt::blue));
    }

    void tooltipShowsAtTheLastClickedCell()
    {
        Fixture f;
        f.clic(1, 1);
        f.extension.SowToolTipText(QStringLiteral("Stock"), QStringLiteral("Quedan 7 kg"), GloboAyuda::Advertencia, 1,
                                   Qt::red, Qt::yellow, 0, 0);
        // QPointer turns null when the tip is deleted, so the checks below can tell a deleted tip
        // from a live one.
        QPointer<const GloboAyuda> globo(f.extension.toolTip());
        QVERIFY(globo);
        QVERIFY(globo->isVisible());
        QCOMPARE(globo->titulo(), QStringLiteral("Stock"));
        QCOMPARE(globo->texto(), QStringLiteral("Quedan 7 kg"));
        QVERIFY(globo->esGlobo());
        QCOMPARE(globo->pos(), f.vista()->viewport()->mapToGlobal(f.centro(1, 1)));
        QCOMPARE(globo->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(globo->palette().color(QPalette::Window), QColor(Qt::yellow));

        // A plain tip without title; then a click on the list takes it away.
        f.extension.SowToolTipText({}, QStringLiteral("Nada"), GloboAyuda::Ninguno, 0, QColor(), QColor(), 0, 0);
        // The new call replaces the old tip, which may be deleted at once or merely hidden until
        // then.
        QVERIFY(!globo || !globo->isVisible());
        globo = f.extension.toolTip();
        QVERIFY(globo && globo->isVisible());
        QCOMPARE(globo->titulo(), QString());
        QVERIFY(!globo->esGlobo());
        f.clic(0, 0);
        QTRY_VERIFY(!globo);
        QVERIFY(!f.extension.toolTip());
    }

    void tooltipBeforeAttachingDoesNothing()
    {
        // With no list attached, each of the three queries has to give an empty answer: no tip, no
        // caption, width 0.
        cSubclassListView sola;
        sola.SowToolTipText(QStringLiteral("t"), QStringLiteral("x"), 1, 1, QColor(), QColor(), 0, 0);
        QVERIFY(!sola.toolTip());
        QCOMPARE(sola.GetListviewColumn(0), QString());
        QCOMPARE(sola.GetScrollListViewWidth(), 0);
    }

    void columnCaptionsAndScrollBar()
    {
        Fixture f;
        QCOMPARE(f.extension.GetListviewColumn(1), QStringLiteral("Kg"));
        QCOMPARE(f.extension.GetListviewColumn(3), QString());
        // Three rows fit in the 240 pixels, so no scroll bar is on show; the 40 added below force
        // one.
        QCOMPARE(f.extension.GetScrollListViewWidth(), 0);
        for (int i = 0; i < 40; ++i)
            f.grid.records().add()->addItems({QStringLiteral("r"), QStringLiteral("1"), QString()});
        f.grid.populate();
        QTRY_VERIFY(f.extension.GetScrollListViewWidth() > 0);
        QCOMPARE(f.extension.GetScrollListViewWidth(), f.vista()->verticalScrollBar()->width());
    }

    void headerIsDrawnFromTheSkin()
    {
        Fixture f;
        QFont fuente = f.vista()->header()->font();
        // Smoothed letters would be mixed with the background, and pixelesDeColor() finds pure
        // colours only.
        fuente.setStyleStrategy(QFont::NoAntialias);
        f.vista()->header()->setFont(fuente);
        // Neither red nor white occurs in kPiel, so a pixel of that colour can come from the
        // caption alone.
        f.extension.setTextNormalColor(Qt::red);
        f.extension.setTextResalteColor(Qt::white);
        f.extension.setSkinPicture(pielDePrueba());
        QTRY_COMPARE(f.vista()->header()->height(), kAltoPiel);

        // The section "Kg": its left edge, its middle and its right edge.
        const int x1 = f.seccion(1);
        const int x2 = x1 + f.vista()->header()->sectionSize(1);
        const auto mirar = [&](const QColor& izquierda, const QColor& medio, const QColor& derecha,
                               const QColor& texto, const QColor& otroTexto) {
            const QImage img = f.cabecera();
            // For a section 120 pixels wide the samples lie at offsets 2, 100 and 117, near the
            // top; the caption is looked for from 9 to 68, clear of all three.
            QCOMPARE(img.pixelColor(x1 + 2, 2), izquierda);
            QCOMPARE(img.pixelColor(x2 - 20, 2), medio);
            QCOMPARE(img.pixelColor(x2 - 3, 2), derecha);
            const QRect caption(x1 + 9, 0, 60, kAltoPiel);
            QVERIFY(pixelesDeColor(img, caption, texto) > 0);
            QCOMPARE(pixelesDeColor(img, caption, otroTexto), 0);
        };
        mirar(kPiel[0], kPiel[1], kPiel[2], Qt::red, Qt::white);
        // A failed QCOMPARE inside the lambda returns from the lambda alone, so the case itself
        // has to stop here.
        if (QTest::currentTestFailed())
            return;

        // The header follows the pointer through hover events.
        QHeaderView* h = f.vista()->header();
        QWidget* puerto = h->viewport();
        const QPoint sobre(x1 + 60, kAltoPiel / 2);
        QHoverEvent entra(QEvent::HoverEnter, sobre, h->mapToGlobal(sobre), QPoint(-1, -1));
        QApplication::sendEvent(h, &entra);
        mirar(kPiel[3], kPiel[4], kPiel[5], Qt::white, Qt::red);
        if (QTest::currentTestFailed())
            return;

        QTest::mousePress(puerto, Qt::LeftButton, {}, sobre);
        mirar(kPiel[6], kPiel[7], kPiel[8], Qt::white, Qt::red);
        if (QTest::currentTestFailed())
            return;
        QTest::mouseRelease(puerto, Qt::LeftButton, {}, sobre);

        QHoverEvent sale(QEvent::HoverLeave, QPoint(-1, -1), QPoint(-1, -1), sobre);
        QApplication::sendEvent(h, &sale);
        mirar(kPiel[0], kPiel[1], kPiel[2], Qt::red, Qt::white);
        if (QTest::currentTestFailed())
            return;
    }

    void captionsThatDoNotFitEndInDots_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("ancho");  // a text as wide as the room
        QTest::addColumn<QString>("esperado");
        QTest::newRow("fits") << "Kilogramos" << "Kilogramos" << "Kilogramos";
        QTest::newRow("cut") << "Kilogramos" << "Kilo..." << "Kilo...";
        QTest::newRow("a long caption is not cut short when it fits")
            << "Kilogramos de materia seca por cabeza y día" << "Kilogramos de materia seca por cabeza y día"
            << "Kilogramos de materia seca por cabeza y día";
        // The room is one dot narrower than K..., so the result is empty instead of bare dots.
        QTest::newRow("not even one character fits") << "Kilogramos" << "K.." << "";
    }

    void captionsThatDoNotFitEndInDots()
    {
        QFETCH(QString, texto);
        QFETCH(QString, ancho);
        QFETCH(QString, esperado);
        const QFontMetrics medidas(QApplication::font());
        // Both the room and the cut come from the same metrics, so the outcome does not depend on
        // the installed font.
        QCOMPARE(Recortar_Texto(medidas, texto, medidas.horizontalAdvance(ancho)), esperado);
    }
};

QTEST_MAIN(TestListView)
#include "tst_listview.moc"
