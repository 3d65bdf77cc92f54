/*
 * Checks the comparison of prescribed and real kilograms at three levels: the difference
 * arithmetic, the choice of a prescription for each day with the totals per day, and the report
 * read from a database. The first two work on values built in place. The report tests run once per
 * engine row, fill a farm through the shared fixture and compare the rows as text, so order counts
 * as well as content.
 */
#include <QTest>

#include "reports/GranjaInformes.h"
#include "reports/PrescripcionDelDia.h"
#include "reports/PrescriptoReal.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::reports;
using db::Engine;

namespace {

using Dias = QVector<std::pair<QDate, qint64>>;

// Three consecutive days; the range tests below expect one entry for each, in this order.
const QDate k9(2026, 3, 9);
const QDate k10(2026, 3, 10);
const QDate k11(2026, 3, 11);

// "day recipe feed prescribed real", the day left out over the range.
QStringList textos(const QVector<FilaPrescriptoReal>& filas)
{
    QStringList t;
    // The three texts go in through one call, then the two numbers fill %4 and %5 in turn. A row
    // without a valid date, as a report over the range gives, starts with "-".
    for (const FilaPrescriptoReal& f : filas)
        t << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(f.dia.isValid() ? f.dia.toString(QStringLiteral("dd")) : QStringLiteral("-"), f.receta, f.alimento)
                 .arg(f.prescriptos)
                 .arg(f.reales);
    return t;
}

}  // namespace

class TestPrescriptoReal : public QObject {
    Q_OBJECT
private slots:
    void diferencias_data()
    {
        QTest::addColumn<double>("prescriptos");
        QTest::addColumn<double>("reales");
        // The values streamed into a row must have exactly the column's type, hence the qint64
        // casts below.
        QTest::addColumn<qint64>("diferencia");
        QTest::addColumn<double>("porcentaje");
        // The difference is real minus prescribed, 1500 - 1234 = 266, and its percentage is taken
        // of the prescribed kilograms, about 21.6.
        QTest::newRow("over a thousand") << 1234.0 << 1500.0 << qint64(266) << 266.0 / 1234 * 100;
        QTest::newRow("nothing loaded") << 200.0 << 0.0 << qint64(-200) << -100.0;
        // With nothing prescribed there is no base to divide by, so the percentage is 0 although
        // 80 kg were loaded.
        QTest::newRow("nothing prescribed") << 0.0 << 80.0 << qint64(80) << 0.0;
        // The 0.6 kg difference becomes 1 whole kilogram before the percentage is taken, giving
        // 1.0 and not 0.6.
        QTest::newRow("rounded first") << 100.0 << 100.6 << qint64(1) << 1.0;
    }
    void diferencias()
    {
        QFETCH(double, prescriptos);
        QFETCH(double, reales);
        QFETCH(qint64, diferencia);
        QFETCH(double, porcentaje);
        QCOMPARE(diferenciaKg(prescriptos, reales), diferencia);
        QCOMPARE(porcentajeDiferencia(prescriptos, reales), porcentaje);
    }

    // The day's prescription: the one its trips were recorded under (the lowest when
    // several), in the scenarios their planned trips were in; else the day's own with the
    // lowest id, else the highest id of the days before, in its first scenario; else none.
    void prescripcionDelDia()
    {
        using P = PrescripcionDelDia;
        using R = QHash<QDate, QVector<Recorrido>>;
        // First scenario by prescription id. Ids 3 and 4 have no entry, so where they are chosen
        // the expected scenario list is empty.
        const QHash<qint64, qint64> primero{{5, 1}, {7, 1}, {9, 2}, {11, 1}, {12, 3}};
        const qint64 sin = Recorrido::kSinViajePlaneado;
        struct Caso {
            const char* nombre;
            Dias enRango;
            qint64 anterior;
            R recorridos;
            QVector<P> elegidas;
        };
        // Each case expects one choice per day from k9 to k11. In "recorded under one, in its
        // scenarios", k10 takes 9 with scenarios 2 and 4 from its trips, while k11 carries 9 on
        // with only its first scenario, 2: what the trips followed does not pass to later days.
        const QList<Caso> casos{
            {"none at all", {}, 0, {}, {P{}, P{}, P{}}},
            {"from before the range", {}, 5, {}, {P{5, {1}}, P{5, {1}}, P{5, {1}}}},
            {"lowest of the day, the highest carried", {{k10, 9}, {k10, 7}}, 5, {}, {P{5, {1}}, P{7, {1}}, P{9, {2}}}},
            {"first days without any", {{k11, 4}}, 0, {}, {P{}, P{}, P{4, {}}}},
            {"highest id, not the latest day", {{k9, 12}, {k10, 3}}, 0, {}, {P{12, {3}}, P{3, {}}, P{12, {3}}}},
            {"recorded under one, in its scenarios", {{k10, 7}, {k10, 9}}, 5, R{{k10, {{9, 2}, {9, 4}}}},
             {P{5, {1}}, P{9, {2, 4}}, P{9, {2}}}},
            {"recorded under several: the lowest", {}, 5, R{{k9, {{12, 3}, {11, 2}, {12, 1}}}}, {P{11, {2}}, P{5, {1}}, P{5, {1}}}},
            {"recorded under one from before the range", {{k9, 12}}, 0, R{{k9, {{7, 1}}}}, {P{7, {1}}, P{12, {3}}, P{12, {3}}}},
            {"no planned trip followed: the first scenario", {}, 5, R{{k9, {{12, sin}}}}, {P{12, {3}}, P{5, {1}}, P{5, {1}}}},
            {"recorded under one while none is in force: none", {{k11, 12}}, 0, R{{k9, {{12, 3}}}, {k10, {{12, sin}}}},
             {P{}, P{}, P{12, {3}}}},
        };
        // The case's name is the failure message, since the cases share one test function; the
        // first failure ends it.
        for (const Caso& c : casos)
            QVERIFY2(prescripcionPorDia(k9, k11, c.enRango, c.anterior, c.recorridos, primero) == c.elegidas, c.nombre);
    }

    void totalesDeLosDias()
    {
        // The third row lies before the range and must not be added to any day.
        const QVector<FilaPrescriptoReal> filas = {{k10, "A", "x", 10, 20}, {k10, "B", "y", 1, 2}, {k9.addDays(-1), "A", "x", 5, 5}};
        // The days' own prescribed kilograms, whatever their rows add up to.
        const QVector<std::optional<TotalDia>> t = totalesPorDia(k9, k11, filas, {0, 12, 7});
        // A wrong size returns here, before the lines below index the vector.
        QCOMPARE(t.size(), 3);
        QVERIFY(t[0] && t[0]->prescriptos == 0 && t[0]->reales == 0);  // before the last day with rows: 0
        // 12 is the figure passed in, not the rows' 10 + 1; the real kilograms are the rows' 20 +
        // 2.
        QVERIFY(t[1] && t[1]->prescriptos == 12 && t[1]->reales == 22);
        QVERIFY(!t[2]);  // after it: nothing
    }

    void porDia_data() { test::addEngineRows(); }
    void porDia()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        test::granjaPrescriptaYLeida(base.conEsquema());
        const QVector<FilaPrescriptoReal> filas =
            prescriptoVsReal(base.conEsquema(), {.desde = k9, .hasta = k11, .porFecha = true});
        // Rows come by day, recipe and feed. A feed appears when either side has kilograms:
        // Destete was loaded without being prescribed, Soja prescribed without being loaded.
        QCOMPARE(textos(filas), (QStringList{
                                    "09 Engorde Maiz 500 0",
                                    "10 Destete Heno 0 80",
                                    "10 Engorde Maiz 1234 1500",
                                    "10 Engorde Soja 200 0",
                                    "10 Recria Heno 300 0",
                                    "11 Engorde Maiz 1234 1200",
                                    "11 Engorde Soja 200 0",
                                    "11 Recria Heno 300 0",
                                }));
    }

    void sobreElRango_data() { test::addEngineRows(); }
    void sobreElRango()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        test::granjaPrescriptaYLeida(base.conEsquema());
        db::Conexion& c = base.conEsquema();
        // The same rows summed over the days: Maiz has 500 + 1234 + 1234 = 2968 prescribed and
        // 1500 + 1200 = 2700 real.
        QCOMPARE(textos(prescriptoVsReal(c, {.desde = k9, .hasta = k11})),
                 (QStringList{"- Destete Heno 0 80", "- Engorde Maiz 2968 2700", "- Engorde Soja 400 0",
                              "- Recria Heno 600 0"}));
        // The recipe as typed, wildcards included; a text that matches nothing gives nothing.
        QCOMPARE(textos(prescriptoVsReal(c, {.desde = k10, .hasta = k10, .receta = QStringLiteral("Engorde")})),
                 (QStringList{"- Engorde Maiz 1234 1500", "- Engorde Soja 200 0"}));
        QCOMPARE(textos(prescriptoVsReal(c, {.desde = k10, .hasta = k10, .receta = QStringLiteral("Re%")})),
                 QStringList{"- Recria Heno 300 0"});
        // Without a wildcard the text has to match the whole recipe name, so "Eng" does not find
        // Engorde.
        QVERIFY(prescriptoVsReal(c, {.desde = k10, .hasta = k10, .receta = QStringLiteral("Eng")}).isEmpty());
        // Days before the first prescription and without trips.
        QVERIFY(prescriptoVsReal(c, {.desde = QDate(2026, 3, 1), .hasta = QDate(2026, 3, 7)}).isEmpty());
        // A day without any prescription counts nothing, as on the start screen's chart.
        test::Granja g(c);
        // Added only after the check above, which needs these days to be without trips.
        g.lecturaViaje({.fecha = QDate(2026, 3, 2),
                        .cargas = {{c.scalar(QStringLiteral("SELECT id FROM alimentos WHERE descripcion = 'Heno'")).toLongLong(), 70}},
                        .descripcion = QStringLiteral("Destete")});
        // Nor does a day whose trips carry a prescription that was sent only later.
        g.lecturaViaje({.fecha = QDate(2026, 3, 3),
                        .cargas = {{c.scalar(QStringLiteral("SELECT id FROM alimentos WHERE descripcion = 'Maiz'")).toLongLong(), 900}},
                        .descripcion = QStringLiteral("Engorde"),
                        .prescripcion = 9,
                        .viajePrescripto = 1});
        // Covers both readings at once: neither the 70 kg nor the 900 kg may produce a row.
        QVERIFY(prescriptoVsReal(c, {.desde = QDate(2026, 3, 1), .hasta = QDate(2026, 3, 7), .porFecha = true}).isEmpty());
        // Destete is left out, as it occurs only in readings and never in a prescription.
        QCOMPARE(recetasPrescriptas(c), (QStringList{"Engorde", "Recria"}));
    }
};

// Runs the slots without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestPrescriptoReal)
#include "tst_prescripto_real.moc"
