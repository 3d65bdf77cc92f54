/*
 * Checks the feed consumption of herds from the stored trips up to the exported table. The
 * database tests seed a GranjaConsumo into a fresh database per engine, read it with leerConsumo
 * and hand the result to filasConsumo or tablaExportacion. The last tests call the arithmetic of
 * the cells directly with plain numbers. The farm's figures are shared: the 900 kg eaten by 100
 * heads on the first day turn up as day totals, as amounts per head and as exported rows, so
 * changing the farm shifts several expectations at once.
 */
#include <QTest>

#include "platform/db/Recordset.h"
#include "reports/ConsumoRodeos.h"
#include "reports/GrillaConsumo.h"
#include "reports/ReglasConsumo.h"
#include "support/GranjaConsumo.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::reports;
using forrax::db::Engine;

// Lets an optional travel through QVariant as a column of the data tables; it has to stand before
// the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

const QString kLote4 = QStringLiteral("Lote 4");
const QString kAngelo = QStringLiteral("Lote D'Angelo");

// Each herd's days as "herd date heads feed=kg feed=kg", kilograms to one decimal.
QStringList lineas(const ConsumoPorRodeo& consumo)
{
    QStringList l;
    for (const RodeoConsumo& r : consumo.rodeos)
        for (const DiaConsumo& d : r.dias) {
            QStringList partes{r.rodeo, d.fecha.toString(Qt::ISODate), QString::number(d.cabezas)};
            // Walks the report's own feed list, so the feeds come out in that order on each day. A
            // feed the day lacks is left out rather than written as 0, which lets the expected
            // lines tell "none" from "zero".
            for (const QString& a : consumo.alimentos)
                if (d.kilos.contains(a))
                    partes << a + QLatin1Char('=') + QString::number(d.kilos.value(a), 'f', 1);
            l << partes.join(QLatin1Char(' '));
        }
    return l;
}

}  // namespace

class TestConsumoRodeos : public QObject {
    Q_OBJECT
private slots:
    void consumo_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("real");
        QTest::addColumn<bool>("soloPerez");
        QTest::addColumn<QStringList>("esperado");
        for (const Engine e : test::enginesUnderTest()) {
            const QByteArray motor = test::engineName(e).toLatin1();
            // Each load is shared by what each unload took of the trip's loads; a trip with
            // no suggested loads gives nothing suggested, and divides by nothing.
            QTest::newRow(motor + " real") << e << true << false
                                           << QStringList{QStringLiteral("Lote 4 2026-03-10 100 Maiz=620.0 Silo=280.0"),
                                                          QStringLiteral("Lote 4 2026-03-11 100 Silo=500.0"),
                                                          QStringLiteral("Lote D'Angelo 2026-03-10 50 Maiz=180.0 Silo=120.0")};
            // The second day of Lote 4 has no line here: its trip has no suggested loads, so the
            // day is absent instead of appearing with zeros.
            QTest::newRow(motor + " sugerido") << e << false << false
                                               << QStringList{QStringLiteral("Lote 4 2026-03-10 100 Maiz=300.0 Silo=300.0"),
                                                              QStringLiteral("Lote D'Angelo 2026-03-10 50 Maiz=200.0 Silo=200.0")};
            // Against the first row, Lote 4 loses 200 kg of Maiz (620 to 420) and Lote D'Angelo
            // disappears, because those unloads are not this operator's.
            QTest::newRow(motor + " real de un operario")
                << e << true << true
                << QStringList{QStringLiteral("Lote 4 2026-03-10 100 Maiz=420.0 Silo=280.0"),
                               QStringLiteral("Lote 4 2026-03-11 100 Silo=500.0")};
        }
    }
    void consumo()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, real);
        QFETCH(bool, soloPerez);
        QFETCH(QStringList, esperado);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const test::GranjaConsumo granja(c);
        // An operario of 0 means no filter by operator: with it the rows also hold the unloads
        // that are not Perez's.
        const FiltroConsumo filtro{.rodeos = {kLote4, kAngelo},
                                   .desde = granja.desde(),
                                   .hasta = granja.hasta(),
                                   .real = real,
                                   .operario = soloPerez ? granja.perez : 0};
        const ConsumoPorRodeo consumo = leerConsumo(c, filtro);
        QCOMPARE(lineas(consumo), esperado);
    }

    void materiaSecaYProduccion_data() { test::addEngineRows(); }
    void materiaSecaYProduccion()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const test::GranjaConsumo granja(c);
        // The same day at both ends still yields that day, so the range includes both. With real
        // left out, the result is the real kilograms: 620 + 280 = 900.
        const ConsumoPorRodeo consumo =
            leerConsumo(c, {.rodeos = {kLote4}, .desde = granja.desde(), .hasta = granja.desde()});
        QCOMPARE(consumo.rodeos.size(), 1);
        const DiaConsumo& dia = consumo.rodeos[0].dias.at(0);
        QCOMPARE(dia.totalKilos, 900.0);
        // Each feed is weighted by its own dry matter share, 0.8 for Maiz and 0.4 for Silo: 496 +
        // 112 = 608 kg.
        QCOMPARE(dia.totalKilosMs, 620 * 0.8 + 280 * 0.4);
        QCOMPARE(dia.produccion, 2000.0);

        // Per head: 9 kg as fed, 6.08 of dry matter; 20 of production per head.
        const QVector<QVector<Celda>> filas = filasConsumo(consumo, {});
        QCOMPARE(filas.size(), 1);
        using namespace col_consumo;
        QCOMPARE(filas[0][KgsTc].valor.toDouble(), 9.0);
        QCOMPARE(filas[0][KgsMs].valor.toDouble(), 6.08);
        QCOMPARE(filas[0][Promedio].valor.toDouble(), 20.0);
        // Dry matter over feed as given, in percent: 608 of 900 is about 67.56.
        QCOMPARE(filas[0][PorcMs].valor.toDouble(), 608.0 / 900 * 100);
        // Production per head divided by dry matter per head, about 3.29; the kilograms as fed
        // play no part.
        QCOMPARE(filas[0][Conversion].valor.toDouble(), 20 / 6.08);
        QCOMPARE(filas[0][PrimerAlimento].valor.toDouble(), 6.2);  // Maiz per head
        // With totales the amount is the whole day's, 496 kg, and is not divided by the 100 heads.
        QCOMPARE(filasConsumo(consumo, {.materiaSeca = true, .totales = true})[0][PrimerAlimento].valor.toDouble(),
                 620 * 0.8);
    }

    void sinRodeosNoConsulta_data() { test::addEngineRows(); }
    void sinRodeosNoConsulta()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const test::GranjaConsumo granja(c);
        // An empty list of herds means no herds, not all of them, even though the range does hold
        // trips.
        QVERIFY(leerConsumo(c, {.desde = granja.desde(), .hasta = granja.hasta()}).rodeos.isEmpty());
    }

    void listas_data() { test::addEngineRows(); }
    void listas()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const test::GranjaConsumo granja(c);
        // QCOMPARE on the list also fixes the order, Lote 4 first.
        QCOMPARE(rodeosConDescargas(c), (QStringList{kLote4, kAngelo}));
        const QVector<OperarioDescarga> operarios = operariosConDescargas(c);
        QCOMPARE(operarios.size(), 1);
        QCOMPARE(operarios[0].id, granja.perez);
        QCOMPARE(operarios[0].nombre, QStringLiteral("Juancito"));
    }

    void exportacion_data() { test::addEngineRows(); }
    void exportacion()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const test::GranjaConsumo granja(c);
        const ConsumoPorRodeo consumo =
            leerConsumo(c, {.rodeos = {kLote4, kAngelo}, .desde = granja.desde(), .hasta = granja.hasta()});
        const db::Recordset t = tablaExportacion(consumo, {.totales = true});
        // The columns from PrimerAlimento onwards take their names from the feeds in the result,
        // so their headings depend on the data.
        QCOMPARE(t.fieldName(col_consumo::PrimerAlimento), QStringLiteral("Maiz"));
        // Each herd's name on a row of its own above its days.
        QCOMPARE(t.RecordCount(), 5);
        // Rows 0 and 3 carry the herds' names, rows 1 and 2 the two days of Lote 4, and row 4 the
        // one day of Lote D'Angelo: five in all.
        QCOMPARE(t.at(0, col_consumo::Corral).toString(), kLote4);
        // A name row leaves its date null, which sets it apart from the day rows.
        QVERIFY(t.at(0, col_consumo::Fecha).isNull());
        QCOMPARE(t.at(1, col_consumo::Fecha).toDate(), granja.desde());
        QCOMPARE(t.at(1, col_consumo::PrimerAlimento).toDouble(), 620.0);
        QCOMPARE(t.at(3, col_consumo::Corral).toString(), kAngelo);
    }

    void celdas_data()
    {
        QTest::addColumn<double>("kilos");
        QTest::addColumn<double>("kilosMs");
        QTest::addColumn<double>("cabezas");
        QTest::addColumn<bool>("materiaSeca");
        QTest::addColumn<bool>("totales");
        QTest::addColumn<std::optional<double>>("celda");
        // 500 kg over 100 heads gives 5; the next row takes the 200 kg of dry matter instead and
        // gives 2.
        QTest::newRow("por cabeza") << 500.0 << 200.0 << 100.0 << false << false << std::optional<double>(5);
        QTest::newRow("ms por cabeza") << 500.0 << 200.0 << 100.0 << true << false << std::optional<double>(2);
        QTest::newRow("totales") << 500.0 << 200.0 << 100.0 << false << true << std::optional<double>(500);
        QTest::newRow("ms totales") << 500.0 << 200.0 << 100.0 << true << true << std::optional<double>(200);
        // Without heads an amount per head has no value, so the cell is empty rather than 0. The
        // totals in the next row divide by nothing and still show 500.
        QTest::newRow("sin cabezas por cabeza") << 500.0 << 200.0 << 0.0 << false << false << std::optional<double>();
        QTest::newRow("sin cabezas totales") << 500.0 << 200.0 << 0.0 << false << true << std::optional<double>(500);
    }
    void celdas()
    {
        QFETCH(double, kilos);
        QFETCH(double, kilosMs);
        QFETCH(double, cabezas);
        QFETCH(bool, materiaSeca);
        QFETCH(bool, totales);
        QFETCH(std::optional<double>, celda);
        QCOMPARE(celdaAlimento(kilos, kilosMs, cabezas, {materiaSeca, totales}), celda);
    }

    void resumen_data()
    {
        QTest::addColumn<double>("tc");
        QTest::addColumn<double>("ms");
        QTest::addColumn<double>("promedio");
        QTest::addColumn<std::optional<double>>("porcentaje");
        QTest::addColumn<std::optional<double>>("conv");
        // 4 of 10 kg is 40 percent dry matter, and 20 of production over 4 kg of it converts at 5.
        QTest::newRow("normal") << 10.0 << 4.0 << 20.0 << std::optional<double>(40) << std::optional<double>(5);
        // Both results would divide by zero, so both are empty.
        QTest::newRow("nada comido") << 0.0 << 0.0 << 20.0 << std::optional<double>() << std::optional<double>();
        // A share of 0 is a real answer, since something was eaten; the conversion has no dry
        // matter to divide by and stays empty.
        QTest::newRow("sin materia seca") << 10.0 << 0.0 << 20.0 << std::optional<double>(0) << std::optional<double>();
        // No production gives an empty conversion, not 0, although the division itself would be
        // possible.
        QTest::newRow("sin produccion") << 10.0 << 4.0 << 0.0 << std::optional<double>(40) << std::optional<double>();
    }
    void resumen()
    {
        QFETCH(double, tc);
        QFETCH(double, ms);
        QFETCH(double, promedio);
        QFETCH(std::optional<double>, porcentaje);
        QFETCH(std::optional<double>, conv);
        QCOMPARE(porcentajeMs(tc, ms), porcentaje);
        QCOMPARE(conversion(promedio, ms), conv);
    }

    void promedio()
    {
        // 2000 / 150 is 13.33..., rounded to one decimal.
        QCOMPARE(promedioProduccion(2000, 150), 13.3);
        // With no heads this returns 0.0, unlike the cell functions above, which answer with an
        // empty optional.
        QCOMPARE(promedioProduccion(2000, 0), 0.0);
    }
};

QTEST_MAIN(TestConsumoRodeos)
#include "tst_consumo_rodeos.moc"
