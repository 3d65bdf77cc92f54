/*
 * Builds trips in memory, with no database, and checks the sheet made from them. The helpers give
 * planillaViajes its trips; the sheet holds rounded kilograms per feed, per trip and per herd, and
 * totalesPorRodeo turns that sheet into kilograms a head. The second step therefore works from
 * what the first one kept, including which herds were left out.
 */
#include <QTest>

#include "trips/PlanillaViajes.h"

using namespace forrax;
using trips::AlimentoViaje;
using trips::DescargaViaje;
using trips::Viaje;

namespace {

AlimentoViaje alimento(qint64 id, const char* nombre, double kg)
{
    return {.idAlimento = id, .nombre = QString::fromUtf8(nombre), .kgTc = kg};
}

DescargaViaje rodeo(const char* nombre, qint64 cabezas, double kg)
{
    // The name serves as the id too, so two unloads built with the same name belong to one herd
    // and add up in its totals.
    return {.idRodeo = QString::fromUtf8(nombre), .nombre = QString::fromUtf8(nombre), .cabezas = cabezas, .kgTc = kg};
}

Viaje viaje(QTime hora, double kg, QVector<AlimentoViaje> alimentos, QVector<DescargaViaje> descargas)
{
    return {.hora = hora, .receta = QStringLiteral("Engorde"), .kg = kg, .alimentos = std::move(alimentos),
            .descargas = std::move(descargas)};
}

}  // namespace

class TestPlanillaViajes : public QObject {
    Q_OBJECT
private slots:
    void parteDeCadaRodeo_data()
    {
        QTest::addColumn<double>("kgViaje");
        QTest::addColumn<double>("kgRodeo");
        QTest::addColumn<double>("kgAlimento");
        QTest::addColumn<double>("parte");
        // 1260 / 3150 is 0.4 of the load, and 0.4 x 1000.4 = 400.16 kg is kept as 400.
        QTest::newRow("two fifths") << 3150.0 << 1260.0 << 1000.4 << 400.0;
        QTest::newRow("whole trip") << 2000.0 << 2000.0 << 617.4 << 617.0;
        QTest::newRow("half to even") << 2000.0 << 1000.0 << 5.0 << 2.0;  // 2.5
        // Weights under half a kilogram must still give a plain 0; a NaN from dividing 0 by 0
        // would fail the comparison.
        QTest::newRow("trip of no whole kilograms") << 0.4 << 0.4 << 0.4 << 0.0;
    }
    void parteDeCadaRodeo()
    {
        QFETCH(double, kgViaje);
        QFETCH(double, kgRodeo);
        QFETCH(double, kgAlimento);
        QFETCH(double, parte);
        const trips::PlanillaViajes p =
            trips::planillaViajes({viaje(QTime(7, 30), kgViaje, {alimento(1, "Maiz", kgAlimento)}, {rodeo("Novillos", 100, kgRodeo)})});
        QCOMPARE(p.viajes[0].hora, QStringLiteral("07:30"));
        QCOMPARE(*p.viajes[0].rodeos[0].porAlimento[0], parte);
    }

    // Feeds take columns in the order first met; a trip without a feed shows nothing under it.
    void columnasYTotales()
    {
        // Its 100 kg and 10 head must reach neither the trip's unloads nor the herd totals.
        DescargaViaje gone = rodeo("Ido", 10, 100);
        gone.rodeoExiste = false;
        const trips::PlanillaViajes p = trips::planillaViajes(
            {viaje(QTime(6, 0), 1000, {alimento(1, "Maiz", 600), alimento(2, "Soja", 400)}, {rodeo("Novillos", 150, 1000), gone}),
             viaje(QTime(8, 0), 700, {alimento(3, "Heno", 350), alimento(1, "Maiz", 350)}, {rodeo("Novillos", 999, 700)})});
        // The second trip loads hay before maize, yet maize keeps the column it got in the first.
        QCOMPARE(p.alimentos, (QStringList{"Maiz", "Soja", "Heno"}));
        QVERIFY(!p.viajes[0].porAlimento[2]);
        QVERIFY(!p.viajes[1].porAlimento[1]);
        QCOMPARE(p.totales, (QVector<double>{950, 400, 350}));
        QCOMPARE(p.viajes[0].rodeos.size(), 1);  // a herd gone is not unloaded

        const QVector<trips::TotalRodeo> t = trips::totalesPorRodeo(p);
        QCOMPARE(t.size(), 1);
        QCOMPARE(t[0].cabezas, 150);  // the heads of its first trip
        // 950 kg of maize for 150 head; 400 of soy; 350 of hay
        QCOMPARE(t[0].porCabeza, (QVector<double>{6.33, 2.67, 2.33}));
        // 6.33 + 2.67 + 2.33; 1700 kg / 150 head gives the same to two decimals.
        QCOMPARE(t[0].total, 11.33);
    }

    // A herd of no head gets 0 a head, not the infinity of 100 / 0.
    void rodeoSinCabezas()
    {
        const auto t = trips::totalesPorRodeo(
            trips::planillaViajes({viaje(QTime(6, 0), 100, {alimento(1, "Maiz", 100)}, {rodeo("Vacio", 0, 100)})}));
        QCOMPARE(t[0].porCabeza, QVector<double>{0});
        QCOMPARE(t[0].total, 0.0);
    }
};

QTEST_GUILESS_MAIN(TestPlanillaViajes)
#include "tst_planilla_viajes.moc"
