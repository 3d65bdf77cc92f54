/*
 * Checks the arithmetic of a ration in memory, with no database. Small builders make feed, water
 * and blank lines; core::calcular or core::repartir then fills the weights and shares in those
 * same lines and returns the totals, and campo pulls one column out of the lines to be compared
 * with the expected numbers. The weight as fed of a feed is its dry matter divided by its
 * dry-matter fraction, and water is the line that moves to bring the ration to the nominal
 * percentage.
 */
#include <QTest>

#include "core/AritmeticaRacion.h"
#include "support/Errores.h"

using namespace forrax;
using core::LineaRacion;

namespace {

using Lineas = QVector<LineaRacion>;
using Numeros = QVector<double>;

// kgMs is kilograms of dry matter and ms a fraction, so 10 and 0.5 mean 20 kg as fed. The shares
// and kgTc are left for calcular to fill.
LineaRacion alimento(qint64 id, double kgMs, double ms)
{
    return {.idAlimento = id, .conAlimento = true, .kgMs = kgMs, .ms = ms};
}

// Water has no dry matter: its line carries only a weight as fed, which calcular may raise or
// lower.
LineaRacion agua(double kgTc)
{
    return {.idAlimento = core::kAguaRacion, .conAlimento = true, .kgTc = kgTc};
}

LineaRacion enBlanco()
{
    return {};
}

// The margin of 1e-9 only absorbs binary noise, so expected values must be written already rounded
// as the code rounds them: 33.333 passes, 33.33 does not. The sizes are compared first because the
// loop indexes both lists.
void compararAproximado(const Numeros& obtenidos, const Numeros& esperados)
{
    QCOMPARE(obtenidos.size(), esperados.size());
    for (int i = 0; i < obtenidos.size(); ++i)
        QVERIFY2(qAbs(obtenidos[i] - esperados[i]) < 1e-9,
                 qPrintable(QStringLiteral("line %1: %2 instead of %3").arg(i + 1).arg(obtenidos[i]).arg(esperados[i])));
}

// Taking a pointer to member lets one function read any of the double fields in line order.
Numeros campo(const Lineas& lineas, double LineaRacion::*miembro)
{
    Numeros v;
    for (const LineaRacion& l : lineas)
        v << l.*miembro;
    return v;
}

}  // namespace

// Lets QTest keep the type in a data column and QFETCH take it back. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Lineas)

class TestAritmeticaRacion : public QObject {
    Q_OBJECT
private slots:
    void calcular_data()
    {
        QTest::addColumn<Lineas>("lineas");
        QTest::addColumn<double>("nominal");
        QTest::addColumn<Numeros>("porcMs");
        QTest::addColumn<Numeros>("kgTc");
        QTest::addColumn<Numeros>("porcTc");
        QTest::addColumn<Numeros>("totales");  // kg MS, % MS, kg TC, % TC
        QTest::addColumn<double>("msActual");  // -1: none
        QTest::addColumn<bool>("alcanzaNominal");

        const Lineas dos{alimento(2, 10, 0.5), alimento(3, 10, 0.25)};
        // 10 / 0.5 = 20 kg and 10 / 0.25 = 40 kg, 60 in all; 20 kg of dry matter in 60 is 33.33 %.
        QTest::newRow("two feeds, no water, no nominal")
            << dos << 0.0 << Numeros{50, 50} << Numeros{20, 40} << Numeros{33.333, 66.667} << Numeros{20, 100, 60, 100}
            << 33.33 << false;
        // 20 kg of dry matter at 30 % need 66.67 kg, and the feeds weigh 60, so water gets 6.67.
        // Shares are taken on the rounded total: 20 / 66.67 is 29.999 %, not 30.
        QTest::newRow("water balanced to the nominal")
            << (dos + Lineas{agua(0)}) << 30.0 << Numeros{50, 50, 0} << Numeros{20, 40, 6.67}
            << Numeros{29.999, 59.997, 10.004} << Numeros{20, 100, 66.67, 100} << 30.0 << true;
        QTest::newRow("a nominal without a water line changes nothing")
            << dos << 30.0 << Numeros{50, 50} << Numeros{20, 40} << Numeros{33.333, 66.667} << Numeros{20, 100, 60, 100}
            << 33.33 << false;
        QTest::newRow("too much water is lowered")
            << (dos + Lineas{agua(10)}) << 30.0 << Numeros{50, 50, 0} << Numeros{20, 40, 6.67}
            << Numeros{29.999, 59.997, 10.004} << Numeros{20, 100, 66.67, 100} << 30.0 << true;
        // 40 % would need a total of 50 kg, but the feeds alone weigh 60. Water cannot go to -10,
        // so it stays at 0 and the nominal is reported as not reached.
        QTest::newRow("water that would go below 0 stops at 0")
            << (dos + Lineas{agua(1)}) << 40.0 << Numeros{50, 50, 0} << Numeros{20, 40, 0}
            << Numeros{33.333, 66.667, 0} << Numeros{20, 100, 60, 100} << 33.33 << false;
        QTest::newRow("a blank line counts for nothing")
            << Lineas{alimento(2, 10, 0.5), enBlanco()} << 0.0 << Numeros{100, 0} << Numeros{20, 0} << Numeros{100, 0}
            << Numeros{10, 100, 20, 100} << 50.0 << false;
        // Without dry matter the dry shares are 0 instead of a division by zero, and with no
        // nominal the water keeps its kilograms.
        QTest::newRow("only water")
            << Lineas{agua(4), agua(6)} << 0.0 << Numeros{0, 0} << Numeros{4, 6} << Numeros{40, 60}
            << Numeros{0, 0, 10, 100} << 0.0 << false;
        // With no lines there is no percentage at all, which is not the same as the 0 of a ration
        // of water only.
        QTest::newRow("an empty ration")
            << Lineas{} << 30.0 << Numeros{} << Numeros{} << Numeros{} << Numeros{0, 0, 0, 0} << -1.0 << false;
        // A fraction of 0 is accepted as long as the line has no dry-matter kilograms; it weighs
        // 0. With kilograms it is error 11, tested below.
        QTest::newRow("a feed without dry matter and no kilograms")
            << Lineas{alimento(5, 0, 0), alimento(2, 10, 0.5)} << 0.0 << Numeros{0, 100} << Numeros{0, 20}
            << Numeros{0, 100} << Numeros{10, 100, 20, 100} << 50.0 << false;
    }
    void calcular()
    {
        QFETCH(Lineas, lineas);
        QFETCH(double, nominal);
        QFETCH(Numeros, porcMs);
        QFETCH(Numeros, kgTc);
        QFETCH(Numeros, porcTc);
        QFETCH(Numeros, totales);
        QFETCH(double, msActual);
        QFETCH(bool, alcanzaNominal);

        // Changes lineas in place, so the columns can be read only after this call.
        const core::BalanceRacion b = core::calcular(lineas, nominal);
        compararAproximado(campo(lineas, &LineaRacion::porcMs), porcMs);
        compararAproximado(campo(lineas, &LineaRacion::kgTc), kgTc);
        compararAproximado(campo(lineas, &LineaRacion::porcTc), porcTc);
        compararAproximado({b.totales.kgMs, b.totales.porcMs, b.totales.kgTc, b.totales.porcTc}, totales);
        QCOMPARE(b.msActual.value_or(-1), msActual);
        QCOMPARE(b.alcanzaNominal, alcanzaNominal);
    }

    // A line with dry-matter kilograms whose feed has none cannot be fed: error 11, and
    // every line keeps what it held.
    void unAlimentoSinMateriaSecaNoCambiaNada()
    {
        Lineas lineas{alimento(2, 10, 0.5), alimento(5, 4, 0), agua(3)};
        // Values that the sums would not give (the line would get 20 kg), so that writing the
        // first line before finding the fault in the second would show.
        lineas[0].kgTc = 7;
        lineas[0].porcTc = 12;
        const Lineas antes = lineas;
        QCOMPARE(test::errorNumber([&] { core::calcular(lineas, 30); }), 11);
        for (int i = 0; i < lineas.size(); ++i) {
            QCOMPARE(lineas[i].kgTc, antes[i].kgTc);
            QCOMPARE(lineas[i].porcTc, antes[i].porcTc);
            QCOMPARE(lineas[i].porcMs, antes[i].porcMs);
        }
    }

    // Kilograms as fed typed by hand are kept; only the shares follow them.
    void repartirConservaLosKilos()
    {
        Lineas lineas{alimento(2, 0.7, 0.35), alimento(3, 10, 0.25)};
        lineas[0].kgTc = 2;
        lineas[1].kgTc = 40;
        // The shares come out to three decimals: 0.7 of 10.7 kg of dry matter is 6.542 %, and 2 of
        // 42 kg as fed is 4.762 %.
        const core::TotalesRacion t = core::repartir(lineas);
        compararAproximado(campo(lineas, &LineaRacion::kgTc), {2, 40});
        compararAproximado(campo(lineas, &LineaRacion::porcMs), {6.542, 93.458});
        compararAproximado(campo(lineas, &LineaRacion::porcTc), {4.762, 95.238});
        QCOMPARE(t.kgTc, 42.0);
    }
};

QTEST_GUILESS_MAIN(TestAritmeticaRacion)
#include "tst_aritmetica_racion.moc"
