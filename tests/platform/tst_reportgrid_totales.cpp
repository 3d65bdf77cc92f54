#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "core/Formato.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/ReportGrid.h"
#include "platform/ui/grid/TotalesGrilla.h"
#include "support/EdicionGrilla.h"

using namespace forrax;
using namespace forrax::ui;

namespace {

using Tabla = QVector<QVector<QVariant>>;

NumerosTotales numeros()
{
    return {[](double x) { return core::formatoNumero(x, 2); }, [](const QString& t) { return core::leerNumero(t); }};
}

// The displayed rows: a group row as [caption], a record row as the texts of its shown
// columns joined by "|", each indented by its depth; a group total starts with "*".
QStringList filas(const ReportGrid& g)
{
    QStringList l;
    for (int i = 0; i < g.rowCount(); ++i) {
        const Fila* f = g.row(i);
        QString t;
        if (f->isGroupRow()) {
            t = QLatin1Char('[') + f->groupCaption() + QLatin1Char(']');
        } else {
            QStringList textos;
            for (const Columna* c : g.datos().columnsInDisplayOrder())
                if (c->isVisible()) {
                    const Item* it = f->record()->item(c->itemIndex());
                    textos << (it ? it->text() : QString());
                }
            t = (f->record()->isGroupTotal() ? QStringLiteral("*") : QString()) + textos.join(QLatin1Char('|'));
        }
        l << QString(f->depth(), QLatin1Char('.')) + t;
    }
    return l;
}

QStringList pie(const ReportGrid& g)
{
    QStringList l;
    for (int i = 0; i < g.columnCount(); ++i)
        l << g.column(i)->footerText();
    return l;
}

void agrupar(ReportGrid& g, const QVector<int>& columnas)
{
    for (const int c : columnas)
        g.addGroupColumn(g.column(c));
    g.populate();
    g.updateGroupTotals();
}

QVariant nulo()
{
    return QVariant(QMetaType::fromType<double>());
}

}  // namespace

class TestReportGridTotales : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        core::fijarLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    }

    // The footer and the group totals of a table, grouped by the given columns one after
    // the other. Each innermost group ends with one bold total of its stored values.
    void totales_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<Tabla>("tabla");
        QTest::addColumn<QVector<int>>("grupos");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QStringList>("esperado");

        const QStringList rodeoReal{"Rodeo", "Real'", "Promedio^"};
        const Tabla tres{{"A", 1000, 10}, {"A", 500, ""}, {"B", 250, 30}};
        // Grouped by the first column the label would go to the second, a summed one,
        // which keeps its total: the row carries no label.
        QTest::newRow("label in a marked second column")
            << rodeoReal << tres << QVector<int>{0}
            << QStringList{"[Rodeo: A]", ".1000|10", ".500|", ".*1.500,00|10,00", "[Rodeo: B]", ".250|30", ".*250,00|30,00"}
            << QStringList{"TOTAL GENERAL", "1.750,00", "20,00"};
        QTest::newRow("label in the first column, over its total")
            << QStringList{"Real'", "Rodeo", "Promedio^"} << Tabla{{1000, "A", 10}, {500, "A", ""}, {250, "B", 30}}
            << QVector<int>{1}
            << QStringList{"[Rodeo: A]", ".1000|10", ".500|", ".*TOTAL GRUPAL|10,00", "[Rodeo: B]", ".250|30",
                           ".*TOTAL GRUPAL|30,00"}
            << QStringList{"1.750,00", "", "20,00"};
        QTest::newRow("one row") << rodeoReal << Tabla{{"A", 1234.5, 3}} << QVector<int>{0}
                                 << QStringList{"[Rodeo: A]", ".1234,5|3", ".*1.234,50|3,00"}
                                 << QStringList{"TOTAL GENERAL", "1.234,50", "3,00"};
        QTest::newRow("no rows") << rodeoReal << Tabla{} << QVector<int>{0} << QStringList{}
                                 << QStringList{"TOTAL GENERAL", "0,00", ""};
        // The label's own column holds the outer key: it goes to the first plain column
        // shown. Only the innermost groups get a total.
        QTest::newRow("nested groups")
            << QStringList{"Rodeo", "Turno", "Kg'", "Corral"}
            << Tabla{{"A", "M", 1, "C1"}, {"A", "T", 2, "C2"}, {"A", "M", 3, "C3"}, {"B", "M", 4, "C4"}}
            << QVector<int>{0, 1}
            << QStringList{"[Rodeo: A]", ".[Turno: M]", "..1|C1", "..3|C3", "..*4,00|TOTAL GRUPAL", ".[Turno: T]",
                           "..2|C2", "..*2,00|TOTAL GRUPAL", "[Rodeo: B]", ".[Turno: M]", "..4|C4",
                           "..*4,00|TOTAL GRUPAL"}
            << QStringList{"TOTAL GENERAL", "", "10,00", ""};
        // A text that reads as a number adds up; any other text is passed over.
        QTest::newRow("marks on text columns")
            << QStringList{"Rodeo", "Nota'", "Obs^"}
            << Tabla{{"A", "abc", "x"}, {"A", "1.234", "y"}, {"A", "", ""}, {"B", "2", "z"}} << QVector<int>{0}
            << QStringList{"[Rodeo: A]", ".abc|x", ".1.234|y", ".|", ".*1.234,00|", "[Rodeo: B]", ".2|z", ".*2,00|"}
            << QStringList{"TOTAL GENERAL", "1.236,00", ""};
        // An average without values shows empty and the totals after it still come.
        QTest::newRow("average over an empty column")
            << QStringList{"Lote", "Rodeo", "Prom^", "Kg'"}
            << Tabla{{"L1", "A", nulo(), 5}, {"L2", "A", "", 6}, {"L3", "B", nulo(), 7}} << QVector<int>{1}
            << QStringList{"[Rodeo: A]", ".L1||5", ".L2||6", ".*TOTAL GRUPAL||11,00", "[Rodeo: B]", ".L3||7",
                           ".*TOTAL GRUPAL||7,00"}
            << QStringList{"TOTAL GENERAL", "", "", "18,00"};
    }

    void totales()
    {
        QFETCH(QStringList, captions);
        QFETCH(Tabla, tabla);
        QFETCH(QVector<int>, grupos);
        ReportGrid g;
        g.loadTable(captions, tabla, numeros());
        QTEST(pie(g), "esperado");
        agrupar(g, grupos);
        QTEST(filas(g), "esperadas");
        for (int i = 0; i < g.rowCount(); ++i)
            if (const Registro* r = g.row(i)->record(); r && r->isGroupTotal())
                for (int k = 0; k < r->itemCount(); ++k)
                    QVERIFY(r->item(k)->isBold());
    }

    // A table of many columns totals every marked one, the last too.
    void manyColumns()
    {
        QStringList captions;
        QVector<QVariant> fila;
        for (int i = 0; i < 150; ++i) {
            captions << QStringLiteral("C%1'").arg(i);
            fila << i;
        }
        ReportGrid g;
        g.loadTable(captions, {fila, fila}, numeros());
        QCOMPARE(g.column(149)->footerText(), QStringLiteral("298,00"));
        QCOMPARE(g.column(0)->footerText(), QStringLiteral("0,00"));
    }

    // Marked columns read to the right, their footers too.
    void markedColumnsAreRightAligned()
    {
        ReportGrid g;
        g.loadTable({"Rodeo", "Real'", "Prom^"}, {{"A", 1, 2}}, numeros());
        QCOMPARE(g.column(0)->alignment() & Qt::AlignRight, Qt::Alignment());
        for (int i : {1, 2}) {
            QVERIFY(g.column(i)->alignment() & Qt::AlignRight);
            QVERIFY(g.column(i)->footerAlignment() & Qt::AlignRight);
        }
    }

    // A repeated value of a total row takes its type back from its text.
    void valorRepetido_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QVariant>("esperado");
        QTest::newRow("date") << QVariant("12/05/2024") << QVariant(QDateTime(QDate(2024, 5, 12), QTime(0, 0)));
        QTest::newRow("date and time") << QVariant("12/05/2024 07:30:00")
                                       << QVariant(QDateTime(QDate(2024, 5, 12), QTime(7, 30)));
        QTest::newRow("time") << QVariant("07:30") << QVariant(QTime(7, 30));
        QTest::newRow("leading number") << QVariant("3 kg") << QVariant(3.0);
        QTest::newRow("decimal point") << QVariant("2.5x") << QVariant(2.5);
        QTest::newRow("whole part 0") << QVariant("0,5") << QVariant("0,5");
        QTest::newRow("no leading number") << QVariant("Corral 4") << QVariant("Corral 4");
        QTest::newRow("negative") << QVariant("-3") << QVariant("-3");
        QTest::newRow("no such date stays text") << QVariant("31/02/2024") << QVariant("31/02/2024");
        QTest::newRow("a number stays") << QVariant(7) << QVariant(7);
    }

    void valorRepetido()
    {
        QFETCH(QVariant, valor);
        QTEST(ui::valorRepetido(valor), "esperado");
    }

    // The total row carries the group's other values, typed back, where nobody sees them.
    void repeatedValuesAreTypedAndShowNothing()
    {
        ReportGrid g;
        g.loadTable({"Kg'", "Rodeo", "Fecha", "Nota"}, {{1, "A", "12/05/2024", "3 kg"}}, numeros());
        agrupar(g, {1});
        const Registro* total = g.records().at(1);
        QVERIFY(total->isGroupTotal());
        QCOMPARE(total->item(2)->value(), QVariant(QDateTime(QDate(2024, 5, 12), QTime(0, 0))));
        QCOMPARE(total->item(3)->value(), QVariant(3.0));
        QCOMPARE(total->item(1)->value(), QVariant("A"));
        for (int i : {1, 2, 3})
            QCOMPARE(total->item(i)->text(), QString());
    }

    // The totals add the stored values, never the texts the cells show.
    void totalsReadStoredValues()
    {
        ReportGrid g;
        g.loadTable({"Rodeo", "Kg'"}, {{"A", 1000.5}, {"A", 2}}, numeros());
        g.records().at(0)->item(1)->setCaption(QStringLiteral("mil"));
        g.updateFooterTotals();
        QCOMPARE(g.column(1)->footerText(), QStringLiteral("1.002,50"));
        agrupar(g, {0});
        QCOMPARE(g.records().at(2)->item(1)->value(), QVariant(1002.5));
    }

    // A calculated item is worked out from the numbers of its own total row: in the footer
    // from the grand totals, in a group's total from the group's; one before it in the list
    // is there, one after it, a plain text and an empty value are not.
    void calculatedItemsWorkFromTheirRow()
    {
        ReportGrid g;
        g.loadTable({"Rodeo", "Real'", "Meta'", "Pct", "Doble", "Nota"},
                    {{"A", 100, 200, 0, 0, "x"}, {"A", 300, 200, 0, 0, "y"}, {"B", 50, 200, 0, 0, ""}}, numeros());
        ReglasTotales reglas = g.totals();
        using Fila = QVector<std::optional<double>>;
        const auto cociente = [](const Fila& f) -> std::optional<double> {
            if (!f[1] || !f[2])
                return std::nullopt;
            return *f[1] / *f[2] * 100;
        };
        const auto doble = [](const Fila& f) { return f[3] ? std::optional<double>(*f[3] * 2) : std::nullopt; };
        QStringList vistos;  // what each call of the last one saw: its row's items 3 to 5
        const auto otro = [&vistos](const Fila& f) {
            QStringList t;
            for (int i = 3; i < 6; ++i)
                t << (f.value(i) ? QString::number(*f.value(i)) : QStringLiteral("-"));
            vistos << t.join(u'|');
            return std::optional<double>();
        };
        reglas.calculados = {{3, cociente}, {4, doble}, {5, otro}};
        g.setTotals(reglas);
        g.updateFooterTotals();
        QCOMPARE(pie(g), (QStringList{"TOTAL GENERAL", "450,00", "600,00", "75,00", "150,00", ""}));
        QVERIFY(g.column(3)->footerAlignment() & Qt::AlignRight);
        QCOMPARE(vistos, QStringList{"75|150|-"});
        agrupar(g, {0});
        const auto total = [&g](const QString& rodeo) -> const Registro* {
            for (const auto& r : g.records().todos())
                if (r->isGroupTotal() && r->item(0)->value().toString() == rodeo)
                    return r.get();
            return nullptr;
        };
        QCOMPARE(total(QStringLiteral("A"))->item(3)->value().toDouble(), 100.0);
        QCOMPARE(total(QStringLiteral("A"))->item(4)->value().toDouble(), 200.0);
        QCOMPARE(total(QStringLiteral("A"))->item(3)->text(), QStringLiteral("100,00"));
        QCOMPARE(total(QStringLiteral("B"))->item(3)->value().toDouble(), 25.0);
        QCOMPARE(total(QStringLiteral("B"))->item(4)->value().toDouble(), 50.0);
        QVERIFY(!total(QStringLiteral("B"))->item(5)->value().isValid());
        QCOMPARE(vistos.mid(1), (QStringList{"100|200|-", "25|50|-"}));
    }

    // Sorted against it, a group's total still closes its group.
    void theTotalStaysLastWhateverTheOrder()
    {
        ReportGrid g;
        g.loadTable({"Rodeo", "Kg'"}, {{"A", 1}, {"A", 2}}, numeros());
        g.addSortColumn(g.column(1), false);
        agrupar(g, {0});
        QCOMPARE(filas(g), (QStringList{"[Rodeo: A]", ".2", ".1", ".*3,00"}));
    }

    // A grouping that changes drops the earlier totals: one total per innermost group.
    void regroupingKeepsOneTotalPerGroup()
    {
        ReportGrid g;
        g.loadTable({"Rodeo", "Turno", "Kg'", "Corral"}, {{"A", "M", 1, "C1"}, {"A", "T", 2, "C2"}}, numeros());
        agrupar(g, {0});
        QCOMPARE(g.records().count(), 3);
        agrupar(g, {1});
        QCOMPARE(g.records().count(), 4);
        QCOMPARE(filas(g), (QStringList{"[Rodeo: A]", ".[Turno: M]", "..1|C1", "..*1,00|TOTAL GRUPAL", ".[Turno: T]",
                                        "..2|C2", "..*2,00|TOTAL GRUPAL"}));
        g.clearGroupOrder();
        g.populate();
        g.updateGroupTotals();
        QCOMPARE(g.records().count(), 2);
    }

    // The user's changes of grouping make the totals again a moment later, once for
    // changes that come together; the footer stays.
    void userGroupingRedoesTheTotalsOnce()
    {
        ReportGrid g;
        g.resize(600, 400);
        g.setGroupByBoxVisible(true);
        g.loadTable({"Rodeo", "Turno", "Kg'", "Corral"}, {{"A", "M", 1, "C1"}, {"A", "T", 2, "C2"}}, numeros());
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QSignalSpy hechos(&g, &ReportGrid::groupTotalsUpdated);
        test::agruparArrastrando(g, g.column(0));
        test::agruparArrastrando(g, g.column(1));
        QCOMPARE(g.groupOrder().size(), 2);
        QVERIFY(g.groupTotalsTimer()->isActive());
        QCOMPARE(g.records().count(), 2);  // not yet
        QVERIFY(hechos.wait());
        QCOMPARE(hechos.count(), 1);
        QCOMPARE(g.records().count(), 4);
        QCOMPARE(pie(g), (QStringList{"TOTAL GENERAL", "", "3,00", ""}));
    }

    // A window that groups from a list of its own gets the totals the same way.
    void groupingFromAListRedoesTheTotals()
    {
        ReportGrid g;
        g.loadTable({"Rodeo", "Kg'"}, {{"A", 1}, {"B", 2}}, numeros());
        QSignalSpy hechos(&g, &ReportGrid::groupTotalsUpdated);
        g.groupBy(g.column(0));
        QVERIFY(g.groupTotalsTimer()->isActive());
        QVERIFY(hechos.wait());
        QCOMPARE(filas(g), (QStringList{"[Rodeo: A]", ".1", ".*1,00", "[Rodeo: B]", ".2", ".*2,00"}));
    }

    // A large table: every innermost group's total is the sum and the average of its
    // rows, and the footer the whole table's.
    void hundredThousandRows()
    {
        constexpr int kFilas = 100000;
        Tabla tabla;
        tabla.reserve(kFilas);
        QHash<QString, QPair<double, QPair<double, int>>> esperados;  // rodeo|turno: sum, (sum, count)
        double suma = 0;
        for (int i = 0; i < kFilas; ++i) {
            const QString rodeo = QStringLiteral("R%1").arg(i % 97, 2, 10, QLatin1Char('0'));
            const QString turno = QStringLiteral("T%1").arg(i % 3);
            const double kg = (i % 1000) + 0.25;
            const QVariant prom = i % 5 == 0 ? nulo() : QVariant(i % 7);
            tabla.append({rodeo, turno, kg, prom});
            auto& e = esperados[rodeo + QLatin1Char('|') + turno];
            e.first += kg;
            if (i % 5 != 0) {
                e.second.first += i % 7;
                ++e.second.second;
            }
            suma += kg;
        }
        ReportGrid g;
        g.loadTable({"Rodeo", "Turno", "Kg'", "Prom^"}, tabla, numeros());
        QCOMPARE(g.column(2)->footerText(), core::formatoNumero(suma, 2));
        agrupar(g, {0, 1});
        QCOMPARE(g.records().count(), kFilas + int(esperados.size()));
        int vistos = 0;
        for (int i = kFilas; i < g.records().count(); ++i) {
            const Registro* r = g.records().at(i);
            QVERIFY(r->isGroupTotal());
            const auto e = esperados.value(r->item(0)->value().toString() + QLatin1Char('|')
                                           + r->item(1)->value().toString());
            QCOMPARE(r->item(2)->value().toDouble(), e.first);
            QCOMPARE(r->item(3)->value().toDouble(), e.second.first / e.second.second);
            ++vistos;
        }
        QCOMPARE(vistos, int(esperados.size()));
        // each group's rows, then its total
        const Fila* ultima = g.row(g.rowCount() - 1);
        QVERIFY(ultima->record()->isGroupTotal());
    }
};

QTEST_MAIN(TestReportGridTotales)
#include "tst_reportgrid_totales.moc"
