/*
 * Checks the arithmetic behind the stock projection and its alarm, with no database or window:
 * counting days, colouring a stock, projecting one row, choosing an alarm level and hiding water.
 * Several functions take a LimitesAlarma, which carries both the company's limits and the flag
 * that turns them on, so a case can run under the program's own rule (kPropias) or under limits
 * built by limites(). The cases share no state that changes, so their order does not matter.
 */
#include <QTest>

#include "stock/ReglasProyeccion.h"

using namespace forrax;
using namespace forrax::stock;

// Lets niveles use std::optional<qint64> as a column type, so that "no days at all" can be told
// apart from zero days.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {
const LimitesAlarma kPropias{};
LimitesAlarma limites(double sinStock, double muyBajo, double bajo, double ok)
{
    // The leading true turns the company's limits on; kPropias leaves the flag off, and the
    // program's own rule applies.
    return {true, sinStock, muyBajo, bajo, ok};
}
}  // namespace

class TestReglasProyeccion : public QObject {
    Q_OBJECT
private slots:
    void diasProyectados()
    {
        const QDate hoy(2026, 3, 10);
        QCOMPARE(Dias_Proyeccion(hoy, hoy), 1.0);
        // Today counts as a day, so ten days ahead gives 10 + 1 = 11 days of use, and today itself
        // gives 1, not 0.
        QCOMPARE(Dias_Proyeccion(hoy.addDays(10), hoy), 11.0);
        QVERIFY(fechaProyeccionAceptada(hoy, hoy));
        QVERIFY(!fechaProyeccionAceptada(hoy.addDays(-1), hoy));
    }

    void colores_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("predeterminados");
        QTest::addColumn<quint32>("color");
        // The program's own rule, a day's use of 100.
        QTest::newRow("nada") << 0.0 << 100.0 << false << kRojo;
        QTest::newRow("menos de un dia") << 50.0 << 100.0 << false << kNaranja;
        QTest::newRow("un dia") << 100.0 << 100.0 << false << kOliva;
        QTest::newRow("casi un quinto mas") << 119.0 << 100.0 << false << kOliva;
        // The step to green is at 1.2 times the day's use and includes it: 119 of 100 is still
        // olive, 120 is green.
        QTest::newRow("un quinto mas") << 120.0 << 100.0 << false << kVerde;
        QTest::newRow("sin consumo") << 5.0 << 0.0 << false << kVerde;
        QTest::newRow("debe") << -3.0 << 100.0 << false << kRojo;
        // The company's limits 0, 5 and 15 count days of stock, not kilograms.
        QTest::newRow("10 kg, 1 dia") << 10.0 << 10.0 << true << kNaranja;
        // Ten days is olive, while 100 taken as kilograms would pass the limit of 15 and come out
        // green.
        QTest::newRow("100 kg, 10 dias") << 100.0 << 10.0 << true << kOliva;
        QTest::newRow("200 kg, 20 dias") << 200.0 << 10.0 << true << kVerde;
        QTest::newRow("sin stock") << 0.0 << 10.0 << true << kRojo;
        QTest::newRow("sin consumo, con limites") << 20.0 << 0.0 << true << kVerde;
    }
    void colores()
    {
        QFETCH(double, v);
        QFETCH(double, x);
        QFETCH(bool, predeterminados);
        QFETCH(quint32, color);
        QCOMPARE(colorStock(v, x, predeterminados ? limites(0, 5, 10, 15) : kPropias), color);
    }

    void fila_data()
    {
        QTest::addColumn<double>("stock");
        QTest::addColumn<double>("consumo");
        QTest::addColumn<double>("dias");
        QTest::addColumn<double>("proyectado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("nivel");
        QTest::newRow("hoy") << 1234.0 << 100.0 << 1.0 << 100.0 << QStringLiteral("12 Días") << int(kMuyBajo);
        // Days come from the whole stock, 5000 / 100 = 50, not from the 3900 kg left after the
        // projected use.
        QTest::newRow("diez dias mas") << 5000.0 << 100.0 << 11.0 << 1100.0 << QStringLiteral("50 Días") << int(kSuficiente);
        QTest::newRow("medio kilo") << 0.4 << 100.0 << 1.0 << 100.0 << QStringLiteral("Sin Stock") << int(kSinStock);
        // The projected use is rounded, 12.5 x 3 = 37.5 to 38, but the days divide by the
        // unrounded 12.5: 1000 / 12.5 = 80.
        QTest::newRow("consumo con decimales") << 1000.0 << 12.5 << 3.0 << 38.0 << QStringLiteral("80 Días") << int(kSuficiente);
        QTest::newRow("sin consumo") << 500.0 << 0.0 << 1.0 << 0.0 << QStringLiteral("Sin Consumo") << int(kSuficiente);
    }
    void fila()
    {
        QFETCH(double, stock);
        QFETCH(double, consumo);
        QFETCH(double, dias);
        QFETCH(double, proyectado);
        QFETCH(QString, texto);
        QFETCH(int, nivel);
        const Proyeccion p = proyectarFila(stock, consumo, dias, kPropias);
        QCOMPARE(p.consumoProyectado, proyectado);
        QCOMPARE(p.stockProyectado, stock - proyectado);
        QCOMPARE(p.textoDias, texto);
        QCOMPARE(p.nivel, nivel);
    }

    // A stock of 0.4 kg shows 0 but is coloured for what it is: some, under a day's use.
    void stockMenorQueUnKilo()
    {
        const Proyeccion p = proyectarFila(0.4, 100, 1, kPropias);
        // The stock's colour uses the unrounded 0.4, while the days follow the rounded 0, so one
        // row can be orange and red at once.
        QCOMPARE(p.colorStock, kNaranja);
        QCOMPARE(p.colorDias, kRojo);
        QVERIFY(!p.dias);
    }

    void niveles_data()
    {
        QTest::addColumn<std::optional<qint64>>("dias");
        QTest::addColumn<bool>("predeterminados");
        QTest::addColumn<int>("nivel");
        QTest::newRow("propia: sin stock") << std::optional<qint64>() << false << int(kSinStock);
        QTest::newRow("propia: 30") << std::optional<qint64>(30) << false << int(kMuyBajo);
        QTest::newRow("propia: 31") << std::optional<qint64>(31) << false << int(kSuficiente);
        QTest::newRow("limites: 1") << std::optional<qint64>(1) << true << int(kSinStock);
        QTest::newRow("limites: 5") << std::optional<qint64>(5) << true << int(kMuyBajo);
        QTest::newRow("limites: 10") << std::optional<qint64>(10) << true << int(kBajo);
        // Low reaches up to the sufficient limit: 20 days is past the limit of 15 but under 30.
        // Reaching 30 exactly is already sufficient.
        QTest::newRow("limites: 20") << std::optional<qint64>(20) << true << int(kBajo);
        QTest::newRow("limites: 30") << std::optional<qint64>(30) << true << int(kSuficiente);
        QTest::newRow("limites: sin stock") << std::optional<qint64>() << true << int(kSinStock);
    }
    void niveles()
    {
        QFETCH(std::optional<qint64>, dias);
        QFETCH(bool, predeterminados);
        QFETCH(int, nivel);
        QCOMPARE(nivelAlarma(dias, predeterminados ? limites(2, 7, 15, 30) : kPropias), nivel);
    }

    // Low is asked before sufficient: limits that overlap give low.
    void bajoAntesQueSuficiente()
    {
        // 25 days is under the low limit of 30 and also past the sufficient limit of 20, so the
        // order of the tests decides.
        QCOMPARE(nivelAlarma(25, limites(2, 7, 30, 20)), int(kBajo));
    }

    void aguaSoloConLimites()
    {
        // The name must match in full, so "Agua dura" stays in the alarm even with the limits on.
        QVERIFY(ocultaEnAlarma(QStringLiteral("Agua"), limites(2, 7, 15, 30)));
        QVERIFY(!ocultaEnAlarma(QStringLiteral("Agua"), kPropias));
        QVERIFY(!ocultaEnAlarma(QStringLiteral("Agua dura"), limites(2, 7, 15, 30)));
    }
};

QTEST_GUILESS_MAIN(TestReglasProyeccion)
#include "tst_reglas_proyeccion.moc"
