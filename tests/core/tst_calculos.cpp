/*
 * Checks four pure calculations with tables of cases: the score of a real amount against a
 * reference, decimal rounding, the as-fed proportions worked out from kilograms of dry matter, and
 * the dry matter of a concentrate. The last two work on lists of FilaComposicion; the proportions
 * are rewritten inside the list, while the dry matter comes back as an optional, empty when there
 * is nothing to weigh.
 */
#include <optional>

#include <QTest>

#include "core/CalculoConcentrado.h"
#include "core/Calcular_Puntaje.h"
#include "core/Redondeo.h"

using namespace forrax;
using core::FilaComposicion;

// Needed to carry lists of rows in QTest data columns.
Q_DECLARE_METATYPE(QVector<FilaComposicion>)

namespace {

// Leaves kgTalCual unset, which stands for a row whose weight as fed was never derived. The
// proportions treat it differently from a weight of 0.
FilaComposicion fila(qint64 id, double proporcion, double kgMs, double ms)
{
    FilaComposicion f;
    f.idAlimento = id;
    f.proporcion = proporcion;
    f.kgMateriaSeca = kgMs;
    f.materiaSeca = ms;
    return f;
}

// A row as the database gives it: it always has an H.
FilaComposicion guardada(qint64 id, double proporcion, double kgMs, double ms)
{
    FilaComposicion f = fila(id, proporcion, kgMs, ms);
    // Depends on the fields set just before, so it has to come after fila.
    f.kgTalCual = core::kgTalCualGuardado(f);
    return f;
}

}  // namespace

class TestCalculos : public QObject {
    Q_OBJECT
private slots:
    void puntaje_data()
    {
        QTest::addColumn<double>("real");
        QTest::addColumn<double>("referencia");
        QTest::addColumn<bool>("estricto");
        QTest::addColumn<double>("rigurosidad");
        QTest::addColumn<double>("diferencia");
        QTest::addColumn<double>("porcentaje");
        QTest::addColumn<double>("puntaje");
        // Without strictness the score is 10 less a tenth of the percentage off, whichever side it
        // falls on: 10 % short or over gives 9.
        QTest::newRow("exact") << 100.0 << 100.0 << false << 0.0 << 0.0 << 0.0 << 10.0;
        QTest::newRow("10% short") << 90.0 << 100.0 << false << 0.0 << -10.0 << 10.0 << 9.0;
        QTest::newRow("10% over") << 110.0 << 100.0 << false << 0.0 << 10.0 << 10.0 << 9.0;
        // With strictness the percentage is divided by it: 10 - 10 / 5 = 8. A strictness of 10
        // gives the plain scale again, and a lower one punishes more.
        QTest::newRow("strictness 5") << 90.0 << 100.0 << true << 5.0 << -10.0 << 10.0 << 8.0;
        QTest::newRow("strictness 10 is plain") << 90.0 << 100.0 << true << 10.0 << -10.0 << 10.0 << 9.0;
        QTest::newRow("strictness 1") << 99.0 << 100.0 << true << 1.0 << -1.0 << 1.0 << 9.0;
        // Even an exact amount scores 0 here, as there is no dividing by a strictness of 0.
        QTest::newRow("strictness 0 scores 0") << 100.0 << 100.0 << true << 0.0 << 0.0 << 0.0 << 0.0;
        // 10 - 60 / 5 is -2, held at 0.
        QTest::newRow("strict below the scale is 0") << 40.0 << 100.0 << true << 5.0 << -60.0 << 60.0 << 0.0;
        // With a reference of 0 no percentage can be worked out; it is set to 100 and the score to
        // 0.
        QTest::newRow("nothing suggested") << 5.0 << 0.0 << false << 0.0 << 5.0 << 100.0 << 0.0;
        QTest::newRow("100% off") << 0.0 << 100.0 << false << 0.0 << -100.0 << 100.0 << 0.0;
        QTest::newRow("over 100% off") << 250.0 << 100.0 << false << 0.0 << 150.0 << 150.0 << 0.0;
        // A negative strictness would turn the penalty into a bonus, 10 + 2 = 12. The expected
        // score is 0, not 10.
        QTest::newRow("never above 10") << 90.0 << 100.0 << true << -5.0 << -10.0 << 10.0 << 0.0;
    }
    void puntaje()
    {
        QFETCH(double, real);
        QFETCH(double, referencia);
        QFETCH(bool, estricto);
        QFETCH(double, rigurosidad);
        const core::Puntaje p = core::Calcular_Puntaje(real, referencia, estricto, rigurosidad);
        // QTEST compares with the data column of that name, which is why these three have no
        // QFETCH.
        QTEST(p.diferencia, "diferencia");
        QTEST(p.porcentaje, "porcentaje");
        QTEST(p.puntaje, "puntaje");
    }

    void redondeo_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<double>("esperado");
        // In binary 2.675 is slightly below its written value, so rounding the raw double could
        // give 2.67. The decimal number as written is what counts.
        QTest::newRow("half up on the written value") << 2.675 << 2 << 2.68;
        QTest::newRow("negative half away from zero") << -2.675 << 2 << -2.68;
        QTest::newRow("dry matter 0.355") << 0.355 << 2 << 0.36;
        QTest::newRow("three decimals") << 20.0 / 0.6 << 3 << 33.333;
        QTest::newRow("five decimals") << 20.0 / 30 * 100 << 5 << 66.66667;
        QTest::newRow("0.05 shows 0.1") << 0.05 << 1 << 0.1;
        QTest::newRow("0.0499 shows 0.0") << 0.0499 << 1 << 0.0;
        // Halves go away from zero, not to the even neighbour, which would be 12.
        QTest::newRow("whole") << 12.5 << 0 << 13.0;
    }
    void redondeo()
    {
        QFETCH(double, valor);
        QFETCH(int, decimales);
        QTEST(core::redondear(valor, decimales), "esperado");
    }

    void proporcionesDesdeMateriaSeca_data()
    {
        QTest::addColumn<QVector<FilaComposicion>>("filas");
        QTest::addColumn<QVector<double>>("proporciones");
        // 30 / 0.5 = 60 kg and 45 / 0.9 = 50 kg; of 110 kg that is 54.55 % and 45.45 %. The old
        // proportions of 10 do not matter.
        QTest::newRow("percentages of the as-fed total")
            << QVector<FilaComposicion>{guardada(2, 10, 30, 0.5), guardada(3, 10, 45, 0.9)}
            << QVector<double>{54.55, 45.45};
        // Built with fila, so it has no weight as fed. It stays out of the total, 60 + 20 = 80,
        // and keeps its 30, even though the list then adds up to 130.
        FilaComposicion sinH = fila(4, 30, 0, 0.8);
        QTest::newRow("rows never derived keep theirs")
            << QVector<FilaComposicion>{guardada(2, 1, 30, 0.5), guardada(3, 1, 5, 0.25), sinH}
            << QVector<double>{75, 25, 30};
        // A saved row with no kilograms has a known weight of 0, so its 60 is replaced by 0.
        QTest::newRow("loaded rows without Kg MS become 0")
            << QVector<FilaComposicion>{guardada(2, 40, 5, 0.5), guardada(3, 60, 0, 0.9)}
            << QVector<double>{100, 0};
        QTest::newRow("component without dry matter becomes 0")
            << QVector<FilaComposicion>{guardada(2, 40, 5, 0.5), guardada(1, 60, 3, 0)}
            << QVector<double>{100, 0};
        // With a total of 0 there is nothing to divide by, and the typed proportions survive.
        QTest::newRow("H total 0 changes nothing")
            << QVector<FilaComposicion>{guardada(2, 40, 0, 0.5), guardada(3, 60, 0, 0.9)}
            << QVector<double>{40, 60};
    }
    void proporcionesDesdeMateriaSeca()
    {
        QFETCH(QVector<FilaComposicion>, filas);
        QFETCH(QVector<double>, proporciones);
        core::proporcionesDesdeMateriaSeca(filas);
        QVector<double> obtenidas;
        for (const FilaComposicion& f : filas)
            obtenidas << f.proporcion;
        QCOMPARE(obtenidas, proporciones);
    }

    void materiaSecaConcentrado_data()
    {
        QTest::addColumn<QVector<FilaComposicion>>("filas");
        QTest::addColumn<double>("ms");  // -1: none
        // (54.55 × 0.5 + 45.45 × 0.9) / 100 = 0.6818.
        QTest::newRow("weighted by the as-fed proportions")
            << QVector<FilaComposicion>{fila(2, 54.55, 30, 0.5), fila(3, 45.45, 45, 0.9)} << 0.6818;
        // The divisor is the sum of the proportions: (3 × 0.5 + 1 × 0.9) / 4 = 0.6. Kilograms of
        // dry matter play no part.
        QTest::newRow("proportions need not add up to 100")
            << QVector<FilaComposicion>{fila(2, 3, 0, 0.5), fila(3, 1, 0, 0.9)} << 0.6;
        // An id of 0 means that no feed was chosen; its proportion of 5 stays out of the sum and
        // of the divisor.
        QTest::newRow("rows without a feed do not count")
            << QVector<FilaComposicion>{fila(2, 1, 0, 0.5), fila(0, 5, 0, 0.9)} << 0.5;
        QTest::newRow("no proportions") << QVector<FilaComposicion>{fila(2, 0, 3, 0.5)} << -1.0;
        QTest::newRow("no rows") << QVector<FilaComposicion>{} << -1.0;
    }
    void materiaSecaConcentrado()
    {
        QFETCH(QVector<FilaComposicion>, filas);
        QFETCH(double, ms);
        const std::optional<double> obtenida = core::materiaSecaConcentrado(filas);
        // A negative ms in the table stands for no result. In the other branch QVERIFY leaves the
        // function when the optional is empty, before it is dereferenced.
        if (ms < 0) {
            QVERIFY(!obtenida);
        } else {
            QVERIFY(obtenida);
            QCOMPARE(*obtenida, ms);
        }
    }
};

QTEST_GUILESS_MAIN(TestCalculos)
#include "tst_calculos.moc"
