/*
 * Drives a shown ReportGrid with simulated mouse and key events and checks that its rows, header,
 * footer and read-out agree afterwards. Two small structs build the test data: Fixture has trips
 * that can be grouped by shift, and Catalogo has feeds with lots under them. Each fills the
 * records, calls populate() to turn them into rows, then shows the window and waits for it,
 * because clicks and cell rectangles need a laid out view. The tests change records, grouping or
 * columns, populate again where rows must be rebuilt, and compare against the grid, its view or
 * the snapshot from vista().
 */
#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>

#include "platform/ui/Pieles.h"
#include "platform/ui/grid/CajaAgrupar.h"
#include "platform/ui/grid/DelegadoGrilla.h"
#include "platform/ui/grid/PieGrilla.h"
#include "platform/ui/grid/ReportGrid.h"
#include "support/DibujoGrilla.h"
#include "support/EdicionGrilla.h"

using namespace forrax::ui;

namespace {

// Five trips over two shifts, the first with one load under it.
struct Fixture {
    ReportGrid grid;
    Columna* viaje = nullptr;
    Columna* turno = nullptr;
    Columna* kg = nullptr;

    Fixture()
    {
        grid.resize(600, 400);
        viaje = grid.addColumn(0, QStringLiteral("Viaje"), 100);
        turno = grid.addColumn(1, QStringLiteral("Turno"), 100);
        kg = grid.addColumn(2, QStringLiteral("Kg"), 100);
        int n = 0;
        for (const char* t : {"Tarde", "Mañana", "Tarde", "Mañana", "Mañana"}) {
            Registro* r = grid.records().add();
            // A braced list is evaluated left to right, so ++n takes effect before 100 * n is
            // read: the first record is v1 with 100, the fifth v5 with 500.
            r->addItems({QStringLiteral("v%1").arg(++n), QString::fromUtf8(t), 100 * n});
        }
        // The load stays out of the displayed rows until v1 is expanded, so a fresh fixture counts
        // 5 rows, not 6.
        grid.records().at(0)->children().add()->addItems({QStringLiteral("carga"), QString(), 40});
        grid.populate();
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }

    QTreeView* vista() const { return grid.vistaFilas(); }
    QHeaderView* cabecera() const { return vista()->header(); }
    // The rectangle is in viewport coordinates, which is why the tests send their clicks to the
    // viewport and not to the view itself.
    QRect celda(int fila, int columna) const { return vista()->visualRect(vista()->model()->index(fila, columna)); }
    // Lists the displayed rows from top to bottom, a group by its caption and a record by its
    // first item. Children of expanded rows are listed too, without their depth.
    QStringList filas() const
    {
        QStringList l;
        for (int i = 0; i < grid.rowCount(); ++i) {
            const Fila* f = grid.row(i);
            l << (f->isGroupRow() ? f->groupCaption() : f->record()->item(0)->text());
        }
        return l;
    }
};

// Two feeds under a zero-width id column, the first with two lots under it.
struct Catalogo {
    ReportGrid grid;
    Columna* nombre = nullptr;
    int doblesClics = 0;

    Catalogo()
    {
        grid.resize(600, 400);
        grid.addColumn(0, QStringLiteral("ID"), 0, false);
        nombre = grid.addColumn(1, QStringLiteral("Descripcion"), 100);
        grid.addColumn(2, QStringLiteral("Stock"), 50);
        Registro* maiz = grid.records().add();
        maiz->addItems({1, QStringLiteral("Maiz"), 400});
        for (const char* lote : {"lote 1", "lote 2"})
            maiz->children().add()->addItems({QString(), QString::fromLatin1(lote), 200});
        grid.records().add()->addItems({2, QStringLiteral("Soja"), 0});
        QObject::connect(&grid, &ReportGrid::rowDoubleClicked, &grid, [this] { ++doblesClics; });
        grid.populate();
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }
    QTreeView* vista() const { return grid.vistaFilas(); }
    // Measured in the name column, because the id column has zero width and offers no area to
    // click.
    QRect celda(int fila) const { return vista()->visualRect(vista()->model()->index(fila, nombre->index())); }
};

enum class Gesto { Boton, DobleClic, Flechas };

}  // namespace

// The macro specializes a Qt template, so it has to stand outside the unnamed namespace; it lets
// the enum be a column of test data.
Q_DECLARE_METATYPE(Gesto)

class TestReportGridVista : public QObject {
    Q_OBJECT
private slots:
    void draggingAHeaderToTheGroupByBoxGroupsAndNotifies()
    {
        Fixture f;
        ReportGrid& g = f.grid;
        QList<int> avisos;
        // Collects the reason of each notice in order, so the test can check both how many came
        // and why.
        connect(&g, &ReportGrid::columnOrderChanged, &g, [&](Columna* c, int motivo) {
            QCOMPARE(c, f.turno);
            avisos << motivo;
        });
        g.setGroupByBoxVisible(true);
        forrax::test::agruparArrastrando(g, f.turno);
        QCOMPARE(avisos, QList<int>({ReportGrid::kAgregadaAlAgrupamiento}));
        QCOMPARE(g.groupOrder(), QVector<Columna*>({f.turno}));
        QVERIFY(!f.turno->isVisible());
        QVERIFY(f.cabecera()->isSectionHidden(f.turno->index()));
        // The groups come out sorted by value, although the first record is a "Tarde" one; inside
        // a group the records keep their own order.
        QCOMPARE(f.filas(), QStringList({"Turno: Mañana", "v2", "v4", "v5", "Turno: Tarde", "v1", "v3"}));

        // Dragging the column's box out of the group-by box takes the grouping away.
        CajaAgrupar* caja = g.cajaAgrupar();
        // The press lands on the box of the first grouping column, and the release 50 pixels below
        // the lower edge of the group-by box, so the drop falls outside it.
        QTest::mousePress(caja, Qt::LeftButton, {}, caja->rectDe(0).center());
        QTest::mouseRelease(caja, Qt::LeftButton, {}, QPoint(caja->width() / 2, caja->height() + 50));
        QCOMPARE(avisos.size(), 2);
        QVERIFY(avisos[1] != ReportGrid::kAgregadaAlAgrupamiento);
        QVERIFY(g.groupOrder().isEmpty());
        QVERIFY(f.turno->isVisible());
        QCOMPARE(g.rowCount(), 5);

        // Grouping by code tells nothing: the windows call their own handler.
        g.addGroupColumn(f.turno);
        g.populate();
        QCOMPARE(avisos.size(), 2);
    }

    // A group row sums up its records after its caption, in the view too, and follows the
    // records and the grouping at every populate.
    void groupRowsShowTheirSummary()
    {
        Fixture f;
        ReportGrid& g = f.grid;
        // The function gets the records of one group and returns the text to put after its
        // caption.
        g.setGroupSummary([](const QVector<const Registro*>& registros) {
            int kg = 0;
            for (const Registro* r : registros)
                kg += r->item(2)->value().toInt();
            return QStringLiteral("%1 viajes, %2 kg").arg(registros.size()).arg(kg);
        });
        g.populate();
        QCOMPARE(f.filas(), QStringList({"v1", "v2", "v3", "v4", "v5"}));  // nothing grouped, nothing summed up

        g.setGroupByBoxVisible(true);
        forrax::test::agruparArrastrando(g, f.turno);
        // v2, v4 and v5 make 200 + 400 + 500 = 1100, and v1 and v3 make 100 + 300 = 400. The load
        // of 40 under v1 enters neither the count nor the sum.
        QCOMPARE(f.filas(), QStringList({"Turno: Mañana  3 viajes, 1100 kg", "v2", "v4", "v5",
                                         "Turno: Tarde  2 viajes, 400 kg", "v1", "v3"}));
        QCOMPARE(f.vista()->model()->index(0, 0).data().toString(), QStringLiteral("Turno: Mañana  3 viajes, 1100 kg"));

        // Takes out v5 with its 500 kg, so the first group falls from 3 trips and 1100 kg to 2 and
        // 600. The caption is read after populate(), which works the summary out again.
        g.records().removeAt(4);
        g.populate();
        QCOMPARE(g.row(0)->groupCaption(), QStringLiteral("Turno: Mañana  2 viajes, 600 kg"));

        // an empty summary leaves the caption alone
        g.setGroupSummary([](const QVector<const Registro*>&) { return QString(); });
        g.populate();
        QCOMPARE(g.row(0)->groupCaption(), QStringLiteral("Turno: Mañana"));
    }

    void expandButtonsOpenAndCloseRows()
    {
        Fixture f;
        ReportGrid& g = f.grid;
        g.setTreeColumn(f.viaje);
        const QRect r = f.celda(0, f.viaje->index());
        // Eight pixels into the tree column hits the expand button. Opening a row this way must
        // not select it, as the check on selectedRows() shows.
        QTest::mouseClick(f.vista()->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
        QCOMPARE(f.filas(), QStringList({"v1", "carga", "v2", "v3", "v4", "v5"}));
        QCOMPARE(f.vista()->model()->rowCount(), 6);
        QVERIFY(g.selectedRows().isEmpty());

        g.addGroupColumn(f.turno);
        g.populate();
        // Two group rows, five trips and the load under v1 make 8.
        QCOMPARE(g.rowCount(), 8);  // group rows start expanded, v1 stays expanded
        const QRect grupo = f.celda(0, f.viaje->index());
        // On a group row the button is at the left edge of the viewport, so x is counted from
        // there and not from a cell. Closing the group hides its three trips: 8 - 3 = 5.
        QTest::mouseClick(f.vista()->viewport(), Qt::LeftButton, {}, QPoint(8, grupo.center().y()));
        QCOMPARE(f.filas(), QStringList({"Turno: Mañana", "Turno: Tarde", "v1", "carga", "v3"}));
    }

    // The expand button sits in the first column the user sees, not in a zero-width one.
    void rowsWithChildrenOpenAndClose_data()
    {
        QTest::addColumn<Gesto>("gesto");
        QTest::newRow("expand button") << Gesto::Boton;
        QTest::newRow("double click") << Gesto::DobleClic;
        QTest::newRow("right and left keys") << Gesto::Flechas;
    }
    void rowsWithChildrenOpenAndClose()
    {
        QFETCH(Gesto, gesto);
        Catalogo c;
        QWidget* v = c.vista()->viewport();
        // Performs the gesture under test on the first row. The key matters for Flechas alone; the
        // button and the double click toggle, so the same action opens and later closes. The cell
        // is measured anew at each call.
        const auto hacer = [&](Qt::Key tecla) {
            const QRect r = c.celda(0);
            if (gesto == Gesto::Boton)
                QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(r.left() + DelegadoGrilla::kSangria / 2, r.center().y()));
            else if (gesto == Gesto::DobleClic)
                QTest::mouseDClick(v, Qt::LeftButton, {}, r.center());
            else
                QTest::keyClick(c.vista(), tecla);
        };
        // Keys go to the current row, so a click makes the first one current beforehand.
        if (gesto == Gesto::Flechas)
            QTest::mouseClick(v, Qt::LeftButton, {}, c.celda(0).center());
        // Makes sure that half an indent from the left edge, where the button is clicked, still
        // lies inside the cell.
        QVERIFY(c.celda(0).width() > DelegadoGrilla::kSangria);
        hacer(Qt::Key_Right);
        QCOMPARE(c.grid.rowCount(), 4);
        QVERIFY(c.grid.row(0)->isExpanded());
        QCOMPARE(c.grid.row(1)->record()->item(1)->text(), QStringLiteral("lote 1"));
        // Checked for the keys alone, since a second click on the button or a second double click
        // would close the row again.
        if (gesto == Gesto::Flechas) {
            hacer(Qt::Key_Right);  // already open: stays open
            QCOMPARE(c.grid.rowCount(), 4);
        }
        hacer(Qt::Key_Left);
        QCOMPARE(c.grid.rowCount(), 2);
        QVERIFY(!c.grid.row(0)->isExpanded());
        // A double click still means what the window makes of it.
        QCOMPARE(c.doblesClics, gesto == Gesto::DobleClic ? 2 : 0);
    }

    // The expand button is drawn, also under a style sheet such as the program's skins set.
    void theExpandButtonIsDrawn_data()
    {
        QTest::addColumn<int>("piel");
        QTest::newRow("plain style") << -1;
        QTest::newRow("a skin") << 1;
    }
    void theExpandButtonIsDrawn()
    {
        QFETCH(int, piel);
        // The skin is set before the grid is built, so the grid is created and drawn under it.
        aplicarPiel(piel);
        Catalogo c;
        c.grid.addSortColumn(c.nombre, false);  // Maiz, with lots, in the second row
        c.grid.populate();
        const int soja = forrax::test::puntosDelBotonExpandir(c.grid, 0, c.nombre->index());
        const int maiz = forrax::test::puntosDelBotonExpandir(c.grid, 1, c.nombre->index());
        // Called before the comparisons because a failing QCOMPARE leaves the function at once;
        // this way the switch happens whatever the result.
        aplicarPiel(4);
        QCOMPARE(soja, 0);  // without lots
        QVERIFY(maiz > 4);  // with them
    }

    // A row without children is not opened by a double click or the keys.
    void rowsWithoutChildrenStayAsTheyAre()
    {
        Catalogo c;
        QWidget* v = c.vista()->viewport();
        // The second row is Soja, which has no lots. The double click is still reported to the
        // window once, even though it opens nothing.
        QTest::mouseDClick(v, Qt::LeftButton, {}, c.celda(1).center());
        QTest::keyClick(c.vista(), Qt::Key_Right);
        QCOMPARE(c.grid.rowCount(), 2);
        QCOMPARE(c.doblesClics, 1);
    }

    // At the size it asks for, every shown column has room for what its rows show,
    // however small its share of the width.
    void theGridAsksRoomForItsColumns()
    {
        Catalogo c;
        c.grid.records().at(1)->item(2)->setValue(QStringLiteral("123.456.789,00 Kg"));
        // A share of 5 against 100 for the name would leave far too little room for the long text
        // just stored.
        c.grid.column(2)->setWidth(5);
        // Opened so that the indented names of the lots are among the rows the grid has to make
        // room for.
        c.grid.row(0)->setExpanded(true);
        c.grid.populate();
        const QSize pedido = c.grid.sizeHint();
        c.grid.resize(pedido);
        // The window system may apply a new size later, so the test waits for it and then lets
        // pending layout events run before measuring sections.
        QTRY_COMPARE(c.grid.size(), pedido);
        QCoreApplication::processEvents();
        QHeaderView* cabecera = c.vista()->header();
        QCOMPARE(cabecera->sectionSize(0), 0);
        for (int i = 1; i < 3; ++i)
            QVERIFY2(cabecera->sectionSize(i) >= static_cast<QAbstractItemView*>(c.vista())->sizeHintForColumn(i),
                     qPrintable(QString::number(i)));
        const QFontMetrics letras(c.vista()->font());
        QVERIFY(cabecera->sectionSize(2) > letras.horizontalAdvance(QStringLiteral("123.456.789,00 Kg")));
        // The lots' names, indented under their feed, fit too.
        QVERIFY(cabecera->sectionSize(1) > 2 * DelegadoGrilla::kSangria + letras.horizontalAdvance(QStringLiteral("lote 1")));
        // Four rows are shown, yet the height asked for exceeds ten.
        QVERIFY(c.grid.sizeHint().height() > 10 * c.vista()->sizeHintForRow(0));
    }

    void headerAndFooterFollowTheColumns()
    {
        Fixture f;
        ReportGrid& g = f.grid;
        QAbstractItemModel* m = f.vista()->model();
        f.kg->setCaption(QStringLiteral("Consumo del Dia 12/05/2024"));
        QCOMPARE(m->headerData(f.kg->index(), Qt::Horizontal).toString(), QStringLiteral("Consumo del Dia 12/05/2024"));
        // Moving a column changes its place on screen, not its index: kg is drawn first but model
        // cells and record items are still reached through 2.
        f.kg->setDisplayPosition(0);
        QCOMPARE(f.cabecera()->visualIndex(f.kg->index()), 0);
        QCOMPARE(f.kg->index(), 2);
        QCOMPARE(m->index(0, f.kg->index()).data().toString(), QStringLiteral("100"));

        // A zero width still counts as shown; a hidden column keeps its cells.
        f.viaje->setWidth(0);
        QVERIFY(!f.cabecera()->isSectionHidden(f.viaje->index()));
        QCOMPARE(f.cabecera()->sectionSize(f.viaje->index()), 0);
        f.turno->setVisible(false);
        QVERIFY(f.cabecera()->isSectionHidden(f.turno->index()));
        QCOMPARE(g.records().at(0)->item(1)->text(), QStringLiteral("Tarde"));

        f.kg->setFooterText(QStringLiteral("1.250,00 Kg"));
        f.kg->setFooterAlignment(Qt::AlignRight);
        g.setFooterVisible(true);
        QCOMPARE(f.kg->footerText(), QStringLiteral("1.250,00 Kg"));
        auto* pie = g.findChild<PieGrilla*>();
        QVERIFY(pie && pie->isVisible());
        QVERIFY(pie->geometry().top() >= f.vista()->geometry().bottom());
        const VistaGrilla v = g.vista();
        // Footer texts come in index order, so the kg text is third here even though the column is
        // displayed first; its place on screen is in posicion.
        QCOMPARE(v.pie, QStringList({"", "", "1.250,00 Kg"}));
        QCOMPARE(v.columnas[2].posicion, 0);
        QCOMPARE(v.filas.size(), g.rowCount());
    }

    // Printing and export read the grid as it is displayed.
    void vistaReadsTheDisplayedRows()
    {
        Fixture f;
        ReportGrid& g = f.grid;
        g.addGroupColumn(f.turno);
        g.populate();
        // The rows before this are Mañana, v2, v4, v5, Tarde, v1, v3, so index 4 is the second
        // group. Closing it takes v1 and v3 out of the snapshot without another populate().
        g.row(4)->setExpanded(false);  // the "Tarde" group
        g.row(1)->setExpanded(true);   // v2 has no children: nothing changes
        const VistaGrilla v = g.vista();
        QStringList leidas;
        for (const FilaMostrada& m : v.filas)
            leidas << (m.esGrupo ? m.caption : m.textos.value(0)) + QString::number(m.nivel);
        QCOMPARE(leidas, QStringList({"Turno: Mañana0", "v21", "v41", "v51", "Turno: Tarde0"}));
        QCOMPARE(v.columnas.size(), 3);
        QVERIFY(!v.columnas[1].visible);
        // The footer was not turned on in this test, and the list is then empty instead of holding
        // one blank text per column.
        QVERIFY(v.pie.isEmpty());
    }

    void summaryRecordsShowBelowTheRows()
    {
        Fixture f;
        ReportGrid& g = f.grid;
        g.summaryRecords().add()->addItems({QStringLiteral("Escenario 1"), QString(), 300});
        g.summaryRecords().add()->addItems({QStringLiteral("Escenario 2"), QString(), 400});
        g.populate();
        QTreeView* resumen = nullptr;
        // The summary has a tree view of its own inside the grid, found as the one that is not the
        // main view.
        for (QTreeView* t : g.findChildren<QTreeView*>())
            if (t != f.vista())
                resumen = t;
        QVERIFY(resumen && resumen->isVisible());
        QCOMPARE(resumen->model()->rowCount(), 2);
        QCOMPARE(resumen->model()->index(1, 0).data().toString(), QStringLiteral("Escenario 2"));
        QVERIFY(resumen->geometry().top() >= f.vista()->geometry().bottom());
        // Summary records are not counted among the grid's rows: the five trips remain.
        QCOMPARE(g.rowCount(), 5);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below it.
QTEST_MAIN(TestReportGridVista)
#include "tst_reportgrid_vista.moc"
