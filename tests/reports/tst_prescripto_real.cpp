#include <QTest>

#include "reports/GranjaInformes.h"
#include "reports/PrescriptoReal.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::reports;
using db::Engine;

namespace {

using Dias = QVector<std::pair<QDate, qint64>>;

const QDate k9(2026, 3, 9);
const QDate k10(2026, 3, 10);
const QDate k11(2026, 3, 11);

// "day recipe feed prescribed real", the day left out over the range.
QStringList textos(const QVector<FilaPrescriptoReal>& filas)
{
    QStringList t;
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
        QTest::addColumn<qint64>("diferencia");
        QTest::addColumn<double>("porcentaje");
        QTest::newRow("over a thousand") << 1234.0 << 1500.0 << qint64(266) << 266.0 / 1234 * 100;
        QTest::newRow("nothing loaded") << 200.0 << 0.0 << qint64(-200) << -100.0;
        QTest::newRow("nothing prescribed") << 0.0 << 80.0 << qint64(80) << 0.0;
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

    // The day's last prescription, else the highest id of the days before, else none.
    void prescripcionDelDia_data()
    {
        QTest::addColumn<Dias>("enRango");
        QTest::addColumn<qint64>("anterior");
        QTest::addColumn<QVector<qint64>>("elegidas");
        QTest::newRow("none at all") << Dias{} << qint64(0) << QVector<qint64>{0, 0, 0};
        QTest::newRow("from before the range") << Dias{} << qint64(5)
                                               << QVector<qint64>{5, 5, 5};
        QTest::newRow("last of the day, then carried")
            << Dias{{k10, 9}, {k10, 7}} << qint64(5) << QVector<qint64>{5, 9, 9};
        QTest::newRow("first days without any") << Dias{{k11, 4}} << qint64(0)
                                                << QVector<qint64>{0, 0, 4};
        QTest::newRow("highest id, not the latest day")
            << Dias{{k9, 12}, {k10, 3}} << qint64(0) << QVector<qint64>{12, 3, 12};
    }
    void prescripcionDelDia()
    {
        QFETCH(Dias, enRango);
        QFETCH(qint64, anterior);
        QFETCH(QVector<qint64>, elegidas);
        QCOMPARE(prescripcionPorDia(k9, k11, enRango, anterior), elegidas);
    }

    void totalesDeLosDias()
    {
        const QVector<FilaPrescriptoReal> filas = {{k10, "A", "x", 10, 20}, {k10, "B", "y", 1, 2}, {k9.addDays(-1), "A", "x", 5, 5}};
        const QVector<std::optional<TotalDia>> t = totalesPorDia(k9, k11, filas);
        QCOMPARE(t.size(), 3);
        QVERIFY(t[0] && t[0]->prescriptos == 0);  // before the last day with rows: 0
        QVERIFY(t[1] && t[1]->prescriptos == 11 && t[1]->reales == 22);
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
        QCOMPARE(textos(prescriptoVsReal(c, {.desde = k9, .hasta = k11})),
                 (QStringList{"- Destete Heno 0 80", "- Engorde Maiz 2968 2700", "- Engorde Soja 400 0",
                              "- Recria Heno 600 0"}));
        // The recipe as typed, wildcards included; a text that matches nothing gives nothing.
        QCOMPARE(textos(prescriptoVsReal(c, {.desde = k10, .hasta = k10, .receta = QStringLiteral("Engorde")})),
                 (QStringList{"- Engorde Maiz 1234 1500", "- Engorde Soja 200 0"}));
        QCOMPARE(textos(prescriptoVsReal(c, {.desde = k10, .hasta = k10, .receta = QStringLiteral("Re%")})),
                 QStringList{"- Recria Heno 300 0"});
        QVERIFY(prescriptoVsReal(c, {.desde = k10, .hasta = k10, .receta = QStringLiteral("Eng")}).isEmpty());
        // Days before the first prescription and without trips.
        QVERIFY(prescriptoVsReal(c, {.desde = QDate(2026, 3, 1), .hasta = QDate(2026, 3, 7)}).isEmpty());
        // A day without any prescription still shows what the wagons loaded.
        test::Granja g(c);
        g.lecturaViaje({.fecha = QDate(2026, 3, 2),
                        .cargas = {{c.scalar(QStringLiteral("SELECT id FROM alimentos WHERE descripcion = 'Heno'")).toLongLong(), 70}},
                        .descripcion = QStringLiteral("Destete")});
        QCOMPARE(textos(prescriptoVsReal(c, {.desde = QDate(2026, 3, 1), .hasta = QDate(2026, 3, 7), .porFecha = true})),
                 QStringList{"02 Destete Heno 0 70"});
        QCOMPARE(recetasPrescriptas(c), (QStringList{"Engorde", "Recria"}));
    }
};

QTEST_GUILESS_MAIN(TestPrescriptoReal)
#include "tst_prescripto_real.moc"
