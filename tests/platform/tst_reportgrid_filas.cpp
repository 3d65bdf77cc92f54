/*
 * Builds small grids in memory and checks which rows they display, in what order and with what
 * texts. A test adds columns and records to its own DatosGrilla, sets grouping, sorting or a
 * filter, and calls populate() to turn records into rows; filas() then flattens those rows to
 * strings that can be compared whole. Several tests go on to change records or expand rows, to pin
 * down what shows at once and what waits for the next populate. Later tests read the grid through
 * vista(), and the last ones check the text of single values and cells.
 */
#include <QDate>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include "platform/ui/grid/DatosGrilla.h"
#include "platform/ui/grid/ValorCelda.h"

using namespace forrax::ui;

namespace {

// Works on any record list: the grid's top-level records, a record's children() or the summary
// records. The values become items 0, 1, 2 and so on, so a list shorter than the columns leaves
// the later items missing, which some tests rely on.
Registro* agregar(ListaRegistros& lista, const QVector<QVariant>& valores)
{
    Registro* r = lista.add();
    r->addItems(valores);
    return r;
}

// The displayed rows in one line: group rows as [caption], record rows as the text of
// item 0, each indented by its depth.
QStringList filas(const DatosGrilla& g)
{
    QStringList l;
    for (int i = 0; i < g.rowCount(); ++i) {
        // A group row is told apart first and read by its caption; record() is followed only for
        // the others. Item 0 must exist on each displayed record, which is why even a child with
        // nothing to say in the first column gets an empty string there.
        const Fila* f = g.row(i);
        const QString t = f->isGroupRow() ? QLatin1Char('[') + f->groupCaption() + QLatin1Char(']')
                                          : f->record()->item(0)->text();
        // A record at depth 2 reads "..e1", so one string list checks order and nesting together.
        l.append(QString(f->depth(), QLatin1Char('.')) + t);
    }
    return l;
}

}  // namespace

// Qt Test runs each private slot as a test, apart from initTestCase, which runs once before them,
// and the slots ending in _data, which feed the test of the same name one row at a time. No grid
// is shared between tests; the default locale is the only state they have in common.
class TestReportGridFilas : public QObject {
    Q_OBJECT
private slots:
    // Fixes the default locale so that expected texts such as "1234,5" don't hang on the settings
    // of the machine running the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    void rowsAreASnapshotUntilPopulate()
    {
        DatosGrilla g;
        g.addColumn(0, QStringLiteral("Nombre"), 100);
        for (const char* n : {"A", "B", "C"})
            agregar(g.records(), {QString::fromLatin1(n)});
        g.populate();
        // Removing B leaves three rows standing. Row 1 still reaches B's record, whose index is
        // now -1, while C's record moves from index 2 to 1.
        g.records().removeAt(1);
        QCOMPARE(g.rowCount(), 3);
        QCOMPARE(g.row(1)->record()->item(0)->text(), QStringLiteral("B"));
        QCOMPARE(g.row(1)->record()->index(), -1);
        QCOMPARE(g.row(2)->record()->index(), 1);
        // Positions outside the range give null, for rows, records and items alike, rather than an
        // assertion. Loops elsewhere may therefore run until row(i) is null.
        QVERIFY(!g.row(3));
        QVERIFY(!g.row(-1));
        QVERIFY(!g.records().at(-1));
        QVERIFY(!g.row(0)->record()->item(99));

        // Holding the shared pointer keeps the old row alive across the populate. That call makes
        // a new row even for C, which is still displayed, so the old one reports index -1 but can
        // still read its record.
        const std::shared_ptr<Fila> vieja = g.rows().at(2);
        g.populate();
        QCOMPARE(filas(g), QStringList({"A", "C"}));
        QCOMPARE(vieja->index(), -1);
        QCOMPARE(vieja->record()->item(0)->text(), QStringLiteral("C"));
    }

    // Windows remove their own total records while walking the rows of the last
    // populate, by each row's record.
    void removingRecordsWhileWalkingStaleRows()
    {
        DatosGrilla g;
        g.addColumn(0, QStringLiteral("Nombre"), 100);
        Columna* turno = g.addColumn(1, QStringLiteral("Turno"), 100);
        agregar(g.records(), {"a1", "Mañana"});
        agregar(g.records(), {"TOTAL GRUPAL", "Mañana"});
        agregar(g.records(), {"b1", "Tarde"});
        agregar(g.records(), {"TOTAL GRUPAL", "Tarde"});
        g.addGroupColumn(turno);
        g.populate();
        const int n = g.rowCount();
        // The six rows don't move during the loop because nothing populates in it, so n stays
        // right. A record has to be removed by its own current index, not by i: the totals sit at
        // rows 2 and 5 but at record indices 1 and 3, and the second has become 2 once the first
        // is gone.
        for (int i = 0; i < n; ++i) {
            const Fila* f = g.row(i);
            if (!f->isGroupRow() && f->record()->item(0)->text() == QLatin1String("TOTAL GRUPAL"))
                g.records().removeAt(f->record()->index());
        }
        QCOMPARE(g.records().count(), 2);
        g.populate();
        QCOMPARE(filas(g), QStringList({"[Turno: Mañana]", ".a1", "[Turno: Tarde]", ".b1"}));
    }

    // Each row gives the grouping values of two records and the number of groups they must form.
    // Values of different types share a group when they mean the same amount or moment, as 3 and
    // 3.0 do, but never with a text that merely looks the same.
    void groupKeyIsTheTypedValue_data()
    {
        QTest::addColumn<QVariant>("primero");
        QTest::addColumn<QVariant>("segundo");
        QTest::addColumn<int>("grupos");
        const QDate dia(2024, 5, 12);
        QTest::newRow("same day") << QVariant(dia) << QVariant(dia) << 1;
        QTest::newRow("date and the same moment") << QVariant(dia) << QVariant(QDateTime(dia, QTime(0, 0))) << 1;
        QTest::newRow("date and its text") << QVariant(dia) << QVariant(QStringLiteral("12/05/2024")) << 2;
        QTest::newRow("number and its text") << QVariant(3) << QVariant(QStringLiteral("3")) << 2;
        QTest::newRow("integer and double") << QVariant(3) << QVariant(3.0) << 1;
        // The invalid QVariant is only a marker: the test then builds the second record without a
        // grouping item at all.
        QTest::newRow("missing item") << QVariant(3) << QVariant() << 2;
        QTest::newRow("letter case") << QVariant(QStringLiteral("Lote")) << QVariant(QStringLiteral("lote")) << 2;
    }
    void groupKeyIsTheTypedValue()
    {
        QFETCH(QVariant, primero);
        QFETCH(QVariant, segundo);
        QFETCH(int, grupos);
        DatosGrilla g;
        g.addColumn(0, QStringLiteral("Nombre"), 100);
        Columna* clave = g.addColumn(1, QStringLiteral("Clave"), 100);
        agregar(g.records(), {"uno", primero});
        // A record whose grouping item is missing lands in a group of its own.
        if (segundo.isValid())
            agregar(g.records(), {"dos", segundo});
        else
            agregar(g.records(), {"dos"});
        g.addGroupColumn(clave);
        g.populate();
        int n = 0;
        // Adds 1 for each group row, as the bool converts to an integer.
        for (int i = 0; i < g.rowCount(); ++i)
            n += g.row(i)->isGroupRow();
        QCOMPARE(n, grupos);
        // Both records are displayed as well, since groups start expanded: two groups give 4 rows
        // in all, one group gives 3.
        QCOMPARE(g.rowCount(), grupos + 2);
    }

    // The pass of the count rows: walk the rows afresh after each populate, add one
    // top-level record per innermost group copying its key; the grid files it there.
    void totalRecordsAreFiledIntoTheirGroups()
    {
        DatosGrilla g;
        g.addColumn(0, QStringLiteral("Viaje"), 100);
        Columna* turno = g.addColumn(1, QStringLiteral("Turno"), 100);
        for (const char* t : {"Tarde", "Mañana", "Tarde", "Mañana", "Mañana"})
            agregar(g.records(), {QStringLiteral("v"), QString::fromUtf8(t)});
        g.addGroupColumn(turno);
        g.populate();

        // One pass over the rows, returning how many totals it added. Each populate replaces the
        // rows, so f and h must not be used after it; the loop fetches row(i) again on each turn.
        // Going on from i is sound because the new total lands below its group row: with Mañana at
        // row 0 it takes row 4, and Tarde is met at row 5.
        const auto pasada = [&g] {
            int agregados = 0;
            for (int i = 0; g.row(i); ++i) {
                const Fila* f = g.row(i);
                if (!f->isGroupRow())
                    continue;
                int viajes = 0;
                bool contado = false;
                for (const Fila* h : f->childRows()) {
                    const QString t = h->record()->item(0)->text();
                    // A total from an earlier pass is known by its ending. Without this check a
                    // second pass would add another total to each group.
                    contado = contado || t.endsWith(QLatin1String("viajes"));
                    viajes += t == QLatin1String("v");
                }
                if (contado)
                    continue;
                // The key is copied as a typed value from the group's first child, not taken from
                // the caption, because grouping compares values. All of this reads f before the
                // populate below invalidates it.
                Registro* total = agregar(g.records(), {QString::number(viajes) + QStringLiteral(" viajes"),
                                                        f->childRows().first()->record()->item(1)->value()});
                total->item(1)->setForeColor(0xFFFFFF);
                ++agregados;
                g.populate();
            }
            return agregados;
        };
        QCOMPARE(pasada(), 2);
        // Totals come last in their groups because records keep their collection order there and
        // these were appended last. The 3 and the 2 count only the "v" rows.
        QCOMPARE(filas(g), QStringList({"[Turno: Mañana]", ".v", ".v", ".v", ".3 viajes", "[Turno: Tarde]", ".v",
                                        ".v", ".2 viajes"}));
        // The second pass finds a total in each group and adds none.
        QCOMPARE(pasada(), 0);
    }

    void groupsInKeyOrderKeepRecordOrder()
    {
        DatosGrilla g;
        g.addColumn(0, QStringLiteral("Rodeo"), 100);
        Columna* actividad = g.addColumn(1, QStringLiteral("Actividad"), 100);
        Columna* corral = g.addColumn(2, QStringLiteral("Corral"), 100);
        // Corral holds numbers added out of order, so the groups must come out as 2, 10, 100;
        // compared as texts, 10 and 100 would precede 2. r2 and r2b share a group and keep their
        // order although other records lie between them.
        agregar(g.records(), {"r100", "Recria", 100});
        agregar(g.records(), {"r2", "Recria", 2});
        agregar(g.records(), {"r10", "Recria", 10});
        agregar(g.records(), {"e1", "Engorde", 2});
        agregar(g.records(), {"r2b", "Recria", 2});
        g.addGroupColumn(actividad);
        g.addGroupColumn(corral);
        // Adding a column to the grouping hides it.
        QVERIFY(!actividad->isVisible());
        g.populate();
        QCOMPARE(filas(g), QStringList({"[Actividad: Engorde]", ".[Corral: 2]", "..e1", "[Actividad: Recria]",
                                        ".[Corral: 2]", "..r2", "..r2b", ".[Corral: 10]", "..r10", ".[Corral: 100]",
                                        "..r100"}));
        // Taking the grouping away by code leaves the columns hidden.
        g.clearGroupOrder();
        g.populate();
        QVERIFY(!actividad->isVisible());
        // Only the five records are left, with no group rows.
        QCOMPARE(g.rowCount(), 5);
    }

    // The sent order of a trip is its displayed index, group rows counted.
    void displayedIndicesCountGroupRowsAndSkipCollapsedRows()
    {
        DatosGrilla g;
        g.addColumn(0, QStringLiteral("Viaje"), 100);
        Columna* mixer = g.addColumn(1, QStringLiteral("Mixer"), 100);
        QVector<Registro*> viajes;
        for (int i = 0; i < 4; ++i) {
            Registro* r = agregar(g.records(), {QStringLiteral("v%1").arg(i), i < 2 ? "M1" : "M2"});
            // The child record must not count: its parent is collapsed, so it takes up no index.
            agregar(r->children(), {"", "carga"});
            viajes.append(r);
        }
        g.addGroupColumn(mixer);
        g.populate();
        QCOMPARE(g.rowCount(), 6);
        QVector<int> indices;
        for (int i = 0; i < g.rowCount(); ++i)
            if (!g.row(i)->isGroupRow())
                indices.append(g.row(i)->index());
        // The group rows hold indices 0 and 3, which leaves 1, 2, 4 and 5 to the trips.
        QCOMPARE(indices, QVector<int>({1, 2, 4, 5}));

        // Collapsing a group takes its rows out of the list at once.
        QSignalSpy quitadas(&g.filas(), &FilasGrilla::antesDeQuitar);
        // Both trips of M1 leave under a single signal, without a populate, and the later rows
        // move up.
        g.row(0)->setExpanded(false);
        QCOMPARE(quitadas.count(), 1);
        QCOMPARE(filas(g), QStringList({"[Mixer: M1]", "[Mixer: M2]", ".v2", ".v3"}));
    }

    void expandingChangesTheRowsAtOnce()
    {
        DatosGrilla g;
        g.addColumn(0, QStringLiteral("Viaje"), 100);
        Registro* a = agregar(g.records(), {"a"});
        agregar(a->children(), {"a.1"});
        Registro* a2 = agregar(a->children(), {"a.2"});
        agregar(a2->children(), {"a.2.1"});
        agregar(g.records(), {"b"});
        g.populate();
        QCOMPARE(filas(g), QStringList({"a", "b"}));

        QSignalSpy insertadas(&g.filas(), &FilasGrilla::antesDeInsertar);
        g.row(0)->setExpanded(true);
        QCOMPARE(insertadas.count(), 1);
        QCOMPARE(filas(g), QStringList({"a", ".a.1", ".a.2", "b"}));
        // Row 2 is a.2 only because the first expansion has already put its rows in the list.
        g.row(2)->setExpanded(true);
        QCOMPARE(filas(g), QStringList({"a", ".a.1", ".a.2", "..a.2.1", "b"}));
        // The index of b follows the insertions: 1 at first, 3 after a opened, 4 after a.2 opened.
        QCOMPARE(g.row(4)->index(), 4);

        // A row without children expands harmlessly.
        g.row(1)->setExpanded(true);
        QCOMPARE(g.rowCount(), 5);

        // Collapsing a takes out its whole displayed subtree, three rows, yet a2 keeps its own
        // expanded flag. Expanding a again therefore brings back a.2.1 too, for five rows.
        g.row(0)->setExpanded(false);
        QCOMPARE(filas(g), QStringList({"a", "b"}));
        QVERIFY(a->isExpanded() == false && a2->isExpanded());
        g.row(0)->setExpanded(true);
        QCOMPARE(g.rowCount(), 5);
    }

    // Records appended after a populate show after the last row without the rows being
    // built again; with the rows grouped they are built again, each in its group.
    void appendedRecordsShowAfterTheLastRow()
    {
        DatosGrilla g;
        g.addColumn(0, QStringLiteral("Viaje"), 100);
        g.addColumn(1, QStringLiteral("Corral"), 100);
        agregar(g.records(), {"a", "X"});
        g.populate();
        Fila* primera = g.row(0);
        // The spies are set up after the first populate so that its own rebuild isn't counted.
        QSignalSpy reconstruidas(&g.filas(), &FilasGrilla::antesDeReconstruir);
        QSignalSpy insertadas(&g.filas(), &FilasGrilla::antesDeInsertar);
        agregar(g.records(), {"b", "Y"});
        agregar(g.records(), {"c", "X"})->setVisible(false);
        agregar(g.records(), {"d", "X"});
        // The argument is the index of the first record not yet shown: "a" is record 0, so the new
        // ones start at 1.
        g.populateAppended(1);
        QCOMPARE(filas(g), QStringList({"a", "b", "d"}));
        QCOMPARE(reconstruidas.count(), 0);
        QCOMPARE(insertadas.count(), 1);
        // The signal carries the first and last new row. Three records were appended but c is
        // hidden, so the range is rows 1 to 2.
        QCOMPARE(insertadas.first().value(0).toInt(), 1);
        QCOMPARE(insertadas.first().value(1).toInt(), 2);
        // The same Fila object stays in place, so a pointer taken before the append still serves.
        QCOMPARE(g.row(0), primera);
        QCOMPARE(g.row(2)->index(), 2);

        g.addGroupColumn(g.column(1));
        g.populate();
        agregar(g.records(), {"e", "Y"});
        // The new record has index 4 because hidden c still counts among the records. Its row goes
        // into the Y group, which here happens to be last.
        g.populateAppended(4);
        QCOMPARE(filas(g), QStringList({"[Corral: X]", ".a", ".d", "[Corral: Y]", ".b", ".e"}));
    }

    // A record whose children are pending shows as expandable; its first expansion asks
    // for them once, and the rows the handler adds show under it at once.
    void pendingChildrenAreAskedForOnTheFirstExpansion()
    {
        DatosGrilla g;
        g.addColumn(0, QStringLiteral("Viaje"), 100);
        Registro* a = agregar(g.records(), {"a"});
        a->setChildrenPending(true);
        Registro* b = agregar(g.records(), {"b"});
        b->setChildrenPending(true);
        g.populate();
        QVERIFY(g.row(0)->hasChildren());
        QVERIFY(!g.row(0)->isExpanded());
        int pedidos = 0;
        // The handler runs inside setExpanded, as a direct connection does, so the children it
        // adds are there when the rows are inserted. It fills only "a"; for "b" it counts the
        // request and adds nothing.
        QObject::connect(&g.filas(), &FilasGrilla::hijosPedidos, &g.filas(), [&pedidos](Registro* r) {
            ++pedidos;
            if (r->item(0)->text() == QStringLiteral("a")) {
                agregar(r->children(), {"a.1"});
                agregar(r->children(), {"a.2"});
            }
        });
        g.row(0)->setExpanded(true);
        QCOMPARE(filas(g), QStringList({"a", ".a.1", ".a.2", "b"}));
        // Closing and opening again must not ask a second time: the pending state ends with the
        // first request.
        g.row(0)->setExpanded(false);
        g.row(0)->setExpanded(true);
        QCOMPARE(pedidos, 1);
        QCOMPARE(filas(g), QStringList({"a", ".a.1", ".a.2", "b"}));

        // Row 3 is b, below a and its two children.
        g.row(3)->setExpanded(true);  // its query gave nothing: no button any more
        QCOMPARE(pedidos, 2);
        QCOMPARE(g.rowCount(), 4);
        QVERIFY(!g.row(3)->hasChildren());
        g.populate();
        QCOMPARE(filas(g), QStringList({"a", ".a.1", ".a.2", "b"}));
    }

    void expansionSelectionAndFocusSurvivePopulate()
    {
        DatosGrilla g;
        g.addColumn(0, QStringLiteral("Nombre"), 100);
        Columna* lote = g.addColumn(1, QStringLiteral("Lote"), 100);
        Registro* a = agregar(g.records(), {"a", "L1"});
        agregar(a->children(), {"a.1"});
        agregar(g.records(), {"b", "L2"});
        Registro* c = agregar(g.records(), {"c", "L2"});
        g.addGroupColumn(lote);
        g.populate();
        g.row(1)->setExpanded(true);  // a
        // Opening a has moved the L2 group from row 2 to row 3, so the order of these two calls
        // matters.
        g.row(3)->setExpanded(false); // group L2
        g.row(0)->setSelected(true);  // group L1
        g.row(1)->setSelected(true);  // a
        g.setFocusedRow(g.row(1));
        agregar(g.records(), {"d", "L3"});
        g.populate();
        // The populate keeps a open and L2 closed, while the new group L3 starts open.
        QCOMPARE(filas(g), QStringList({"[Lote: L1]", ".a", "..a.1", "[Lote: L2]", "[Lote: L3]", ".d"}));
        QStringList elegidas;
        for (const auto& f : g.selectedRows())
            elegidas.append(f->isGroupRow() ? f->groupCaption() : f->record()->item(0)->text());
        QCOMPARE(elegidas, QStringList({"Lote: L1", "a"}));
        // Compared by record, since the row that had the focus was replaced by the populate.
        QCOMPARE(g.focusedRow()->record(), a);

        // A removed record drops out of the selection.
        g.row(3)->setExpanded(true);
        // With L2 open again, b is row 4 and c is row 5. Selecting c makes three selected rows;
        // removing its record and populating brings them back to two.
        g.row(5)->setSelected(true);  // c
        QCOMPARE(g.row(5)->record(), c);
        c->remove();
        g.populate();
        QCOMPARE(g.selectedRows().size(), 2);
    }

    // Hidden records stay records: counted and walked, but not displayed.
    void hiddenRecordsAreNotDisplayed()
    {
        DatosGrilla g;
        g.addColumn(0, QStringLiteral("Nombre"), 100);
        agregar(g.records(), {"a"});
        Registro* b = agregar(g.records(), {"b"});
        agregar(b->children(), {"b.1"});
        // The expansion is set while b is still visible. It has no effect on the rows while b is
        // hidden, its child staying out too, and shows again as soon as b does.
        b->setExpanded(true);
        agregar(g.records(), {"c"});
        b->setVisible(false);
        QCOMPARE(g.rowCount(), 0);  // nothing shows before the populate
        g.populate();
        QCOMPARE(filas(g), QStringList({"a", "c"}));
        QCOMPARE(g.records().count(), 3);
        b->setVisible(true);
        g.populate();
        QCOMPARE(filas(g), QStringList({"a", "b", ".b.1", "c"}));
    }

    // A record stays if it or one of its children matches, in any letter case. For "maiz" the
    // parent "Lote 3" is listed because of its child, which itself doesn't appear as the parent is
    // collapsed. Text in a hidden column doesn't match, so "oculto" gives no rows.
    void textFilter_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("empty") << QString() << QStringList({"Lote 12", "Lote 3", "Vaquillas"});
        QTest::newRow("in a cell") << QStringLiteral("12") << QStringList({"Lote 12"});
        QTest::newRow("any case") << QStringLiteral("VAQ") << QStringList({"Vaquillas"});
        QTest::newRow("in a child") << QStringLiteral("maiz") << QStringList({"Lote 3"});
        QTest::newRow("hidden column") << QStringLiteral("oculto") << QStringList();
    }
    void textFilter()
    {
        QFETCH(QString, filtro);
        QFETCH(QStringList, esperadas);
        DatosGrilla g;
        g.addColumn(0, QStringLiteral("Nombre"), 100);
        g.addColumn(1, QStringLiteral("Codigo"), 100)->setVisible(false);
        agregar(g.records(), {"Lote 12", "oculto"});
        Registro* r = agregar(g.records(), {"Lote 3"});
        agregar(r->children(), {"Silo de Maiz"});
        agregar(g.records(), {"Vaquillas"});
        g.setTextFilter(filtro);
        g.populate();
        QCOMPARE(filas(g), esperadas);
    }

    // Item 0 of each record is its insertion number, so the expected list reads as positions in
    // claves. For 10, 9, 1, 12, 2 the smallest key is at position 2, the next at 4, giving 2, 4,
    // 1, 0, 3.
    void sortIsTypedAndStable_data()
    {
        QTest::addColumn<QVariantList>("claves");
        QTest::addColumn<bool>("ascendente");
        QTest::addColumn<QStringList>("orden");
        QTest::newRow("numbers, not texts") << QVariantList({10, 9, 1, 12, 2}) << true
                                            << QStringList({"2", "4", "1", "0", "3"});
        const QDate d1(2024, 1, 5), d2(2024, 2, 1);
        QTest::newRow("number 0 before dates") << QVariantList({QVariant(d2), QVariant(0), QVariant(d1)}) << true
                                               << QStringList({"1", "2", "0"});
        // Descending order can't be had by reversing the ascending result: that would give 3, 1,
        // 2, 0 and turn the ties around.
        QTest::newRow("ties keep insertion order, descending")
            << QVariantList({QVariant(d1), QVariant(d2), QVariant(d1), QVariant(d2)}) << false
            << QStringList({"1", "3", "0", "2"});
        QTest::newRow("null first, texts after numbers, any case")
            << QVariantList({QVariant(QStringLiteral("b")), QVariant(), QVariant(QStringLiteral("A")), QVariant(7)})
            << true << QStringList({"1", "3", "2", "0"});
    }
    void sortIsTypedAndStable()
    {
        QFETCH(QVariantList, claves);
        QFETCH(bool, ascendente);
        QFETCH(QStringList, orden);
        DatosGrilla g;
        g.addColumn(0, QStringLiteral("N"), 100);
        Columna* clave = g.addColumn(1, QStringLiteral("Clave"), 100);
        for (int i = 0; i < claves.size(); ++i)
            agregar(g.records(), {QString::number(i), claves[i]});
        g.addSortColumn(clave, ascendente);
        g.populate();
        QCOMPARE(filas(g), orden);
    }

    void childrenAreSortedUnderTheirParent()
    {
        DatosGrilla g;
        g.addColumn(0, QStringLiteral("N"), 100);
        Columna* orden = g.addColumn(1, QStringLiteral("Orden"), 100);
        Registro* b = agregar(g.records(), {"b", 2});
        agregar(b->children(), {"b.2", 2});
        agregar(b->children(), {"b.1", 1});
        b->setExpanded(true);
        Registro* a = agregar(g.records(), {"a", 1});
        // These children have no item in the sort column, so they tie and stay as added. The
        // children of b do have keys and change places, each set staying under its own parent.
        agregar(a->children(), {"a.x"});
        agregar(a->children(), {"a.y"});
        a->setExpanded(true);
        g.addSortColumn(orden);
        g.populate();
        QCOMPARE(filas(g), QStringList({"a", ".a.x", ".a.y", "b", ".b.1", ".b.2"}));
    }

    void summaryRecordsStandApart()
    {
        DatosGrilla g;
        g.addColumn(0, QStringLiteral("N"), 100);
        Columna* k = g.addColumn(1, QStringLiteral("K"), 100);
        agregar(g.records(), {"x", 1});
        agregar(g.summaryRecords(), {"z", 2});
        agregar(g.summaryRecords(), {"y", 1});
        g.addGroupColumn(k);
        g.addSortColumn(k);
        g.populate();
        // One group row and x: the summary records add no rows, and they aren't sorted either, as
        // z stays ahead of y.
        QCOMPARE(g.rowCount(), 2);
        const VistaGrilla v = g.vista();
        QCOMPARE(v.resumen.size(), 2);
        QCOMPARE(v.resumen[0].textos[0], QStringLiteral("z"));
        // Clearing the records empties the summary list as well.
        g.clearRecords();
        QCOMPARE(g.summaryRecords().count(), 0);
    }

    // What printing and export read: columns in collection order with hidden ones,
    // the displayed rows with group rows, the footer.
    void vistaOfAGroupedExpandedGrid()
    {
        DatosGrilla g;
        g.addColumn(0, QStringLiteral("Fecha"), 80);
        Columna* turno = g.addColumn(1, QStringLiteral("Turno"), 60);
        // The first argument is the item the column shows, not its place in the collection. In the
        // vista this column is columnas[2], while its cell values are found at index 4.
        Columna* kg = g.addColumn(4, QStringLiteral("Kg"), 40);  // shows item 4; item 3 is shown nowhere
        kg->setAlignment(Qt::AlignRight);
        kg->setFooterText(QStringLiteral("1.250,00 Kg"));
        // Moving Kg to the front pushes Fecha to position 1, but the order of v.columnas doesn't
        // change.
        kg->setDisplayPosition(0);
        g.setFooterVisible(true);
        Registro* r = agregar(g.records(), {QDate(2023, 12, 25), "Mañana", "", "oculto", 1250.5});
        r->item(4)->setBold(true);
        r->item(4)->setBackColor(255);
        agregar(r->children(), {"", "carga"});
        r->setExpanded(true);
        agregar(g.records(), {QDate(2023, 12, 26), "Tarde"});
        g.addGroupColumn(turno);
        g.populate();
        // Rows 0 to 2 are the Mañana group, its record and the child, so Tarde is row 3. Closing
        // it leaves four rows.
        g.row(3)->setExpanded(false);  // the "Tarde" group

        const VistaGrilla v = g.vista();
        QCOMPARE(v.columnas.size(), 3);
        QCOMPARE(v.columnas[1].visible, false);
        QCOMPARE(v.columnas[2].itemIndex, 4);
        QCOMPARE(v.columnas[2].posicion, 0);
        QCOMPARE(v.columnas[0].posicion, 1);
        // The footer has one text per column, hidden ones included, so the Kg text is third here
        // and not at item index 4.
        QCOMPARE(v.pie, QStringList({"", "", "1.250,00 Kg"}));
        QCOMPARE(v.filas.size(), 4);
        QVERIFY(v.filas[0].esGrupo);
        QCOMPARE(v.filas[0].caption, QStringLiteral("Turno: Mañana"));
        QCOMPARE(v.filas[1].nivel, 1);
        QCOMPARE(v.filas[1].valores[0], QVariant(QDate(2023, 12, 25)));
        QCOMPARE(v.filas[1].textos[0], QStringLiteral("25/12/2023"));
        QCOMPARE(v.filas[1].textos[4], QStringLiteral("1250,5"));
        QCOMPARE(v.filas[1].valores[4].toDouble(), 1250.5);
        // One bold cell marks the whole row as having bold, while negritas tells which item it is.
        QVERIFY(v.filas[1].negrita && v.filas[1].negritas[4] && !v.filas[1].negritas[0]);
        QCOMPARE(v.filas[1].fondos[4], 255);
        // -1 stands for a cell with no background of its own.
        QCOMPARE(v.filas[1].fondos[0], -1);
        QCOMPARE(v.filas[2].nivel, 2);
        QCOMPARE(v.filas[2].textos[1], QStringLiteral("carga"));
        QCOMPARE(v.filas[3].caption, QStringLiteral("Turno: Tarde"));

        // An export reads the same rows with their values alone.
        const VistaGrilla valores = g.vista(DetalleVista::Valores);
        QCOMPARE(valores.columnas.size(), 3);
        QCOMPARE(valores.filas.size(), 4);
        QCOMPARE(valores.filas[0].caption, QStringLiteral("Turno: Mañana"));
        QCOMPARE(valores.filas[1].valores, v.filas[1].valores);
        QCOMPARE(valores.filas[2].valores, v.filas[2].valores);
        // The lists of texts and backgrounds are left empty in this mode, so they must not be
        // indexed; captions and values are filled as before.
        QVERIFY(valores.filas[1].textos.isEmpty() && valores.filas[1].fondos.isEmpty());
    }

    void valueText_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("null") << QVariant() << QString();
        // A QVariant of type double that holds no value converts to 0, so it has to be caught as
        // null to show as empty text.
        QTest::newRow("database null") << QVariant(QMetaType(QMetaType::Double)) << QString();
        QTest::newRow("decimal comma, no thousands") << QVariant(1234.5) << QStringLiteral("1234,5");
        QTest::newRow("integer") << QVariant(qlonglong(1234567)) << QStringLiteral("1234567");
        QTest::newRow("date") << QVariant(QDate(2023, 12, 25)) << QStringLiteral("25/12/2023");
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2023, 12, 25), QTime(6, 30)))
                                   << QStringLiteral("25/12/2023 06:30:00");
        QTest::newRow("text") << QVariant(QStringLiteral("0,5")) << QStringLiteral("0,5");
    }
    void valueText()
    {
        QFETCH(QVariant, valor);
        QFETCH(QString, texto);
        QCOMPARE(ValorCelda::texto(valor), texto);
    }

    void captionIsShownValueIsKept()
    {
        DatosGrilla g;
        g.addColumn(0, QStringLiteral("Kg"), 100);
        Item* it = agregar(g.records(), {1250.0})->item(0);
        // A caption replaces only the shown text. Setting a new value drops it, so the text comes
        // from the value again: "12", not "1.250,00".
        it->setCaption(QStringLiteral("1.250,00"));
        QCOMPARE(it->text(), QStringLiteral("1.250,00"));
        QCOMPARE(it->value().toDouble(), 1250.0);
        it->setValue(12);
        QCOMPARE(it->text(), QStringLiteral("12"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestReportGridFilas)
#include "tst_reportgrid_filas.moc"
