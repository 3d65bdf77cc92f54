#include <QTest>

#include "core/Formato.h"
#include "platform/db/Conexion.h"
#include "reports/ConsultaLibre.h"
#include "reports/DescargaDelDia.h"
#include "reports/GraficosInicio.h"
#include "reports/GranjaInformes.h"
#include "reports/PrescriptoReal.h"
#include "reports/SemanaInicio.h"
#include "reports/ViajesFaltantes.h"
#include "support/Granja.h"
#include "support/LocaleDePrueba.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;
using reports::DiaFaltantes;
using reports::ViajeDelDia;
using G = test::Granja;

Q_DECLARE_METATYPE(QVector<reports::ViajeDelDia>)

namespace {

const QDate kDia1(2026, 3, 10);
const QDate kDia2(2026, 3, 11);

G::ViajeEnviado planeado(qint64 numero, const char* receta, const char* turno, qint64 escenario, double kilos)
{
    return {.numero = numero, .receta = QString::fromUtf8(receta), .turno = QString::fromUtf8(turno),
            .escenario = escenario == 1 ? QStringLiteral("Verano") : QStringLiteral("Invierno"), .kilos = kilos,
            .idEscenario = escenario};
}

// Two prescriptions of the same plan; on the first day the tablets read trip 1 under the
// first (twice) and trip 3 under the second; the second day nobody read anything.
void granja(db::Conexion& c)
{
    G g(c);
    const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz")});
    const QList<G::ViajeEnviado> plan {planeado(1, "Engorde", "Mañana", 1, 900), planeado(2, "Recria", "Tarde", 2, 500),
                                       planeado(3, "Engorde", "Tarde", 1, 700)};
    g.prescripcion({.id = 5, .fecha = kDia1, .viajes = plan});
    g.prescripcion({.id = 6, .fecha = kDia1, .viajes = plan});
    const auto leido = [&](qint64 pres, qint64 viaje, QList<double> cargas, double descarga) {
        G::LecturaViaje l {.fecha = kDia1, .descargas = {{.rodeo = 4, .kgReal = descarga}},
                           .descripcion = QStringLiteral("Engorde"), .prescripcion = pres, .viajePrescripto = viaje};
        for (const double kg : cargas)
            l.cargas << G::Carga {.alimento = maiz, .kgReal = kg};
        g.lecturaViaje(l);
    };
    leido(5, 1, {400, 500}, 880);
    leido(5, 1, {100}, 0);
    leido(6, 3, {650}, 640);
    // A reading of a day after the range.
    g.lecturaViaje({.fecha = kDia2.addDays(1), .cargas = {{.alimento = maiz, .kgReal = 300}},
                    .descripcion = QStringLiteral("Engorde"), .prescripcion = 5, .viajePrescripto = 2});
}

// A day's shown trips as "prescription/trip carga descarga".
QStringList mostrados(const DiaFaltantes& d)
{
    QStringList l;
    for (const ViajeDelDia& v : d.viajes)
        if (!v.oculto)
            l << QStringLiteral("%1/%2 %3 %4")
                     .arg(v.prescripcion)
                     .arg(v.viaje)
                     .arg(v.kgCarga ? QString::number(*v.kgCarga) : QStringLiteral("-"))
                     .arg(v.kgDescarga ? QString::number(*v.kgDescarga) : QStringLiteral("-"));
    return l;
}

ViajeDelDia viaje(qint64 numero, double prescriptos, std::optional<double> carga)
{
    return {.viaje = numero, .kgPrescriptos = prescriptos, .kgCarga = carga, .kgDescarga = carga};
}

}  // namespace

class TestViajesFaltantes : public QObject {
    Q_OBJECT
private slots:
    void aTripUnderSeveralPrescriptionsKeepsTheRowsWithLoads_data()
    {
        QTest::addColumn<QVector<ViajeDelDia>>("viajes");
        QTest::addColumn<QString>("ocultos");
        QTest::addColumn<double>("prescriptos");
        QTest::addColumn<double>("cargados");
        QTest::newRow("none") << QVector<ViajeDelDia> {} << "" << 0.0 << 0.0;
        QTest::newRow("one missing") << QVector {viaje(1, 900, {})} << "" << 900.0 << 0.0;
        QTest::newRow("loads second") << QVector {viaje(1, 900, {}), viaje(1, 900, 850)} << "0" << 900.0 << 850.0;
        QTest::newRow("loads first") << QVector {viaje(1, 900, 850), viaje(1, 900, {})} << "1" << 900.0 << 850.0;
        QTest::newRow("both loaded") << QVector {viaje(1, 900, 850), viaje(1, 900, 20)} << "" << 1800.0 << 870.0;
        QTest::newRow("none loaded") << QVector {viaje(1, 900, {}), viaje(1, 900, {})} << "1" << 900.0 << 0.0;
        QTest::newRow("three") << QVector {viaje(1, 900, {}), viaje(2, 500, {}), viaje(1, 900, {}), viaje(1, 900, 10)}
                               << "0,2" << 1400.0 << 10.0;
    }
    void aTripUnderSeveralPrescriptionsKeepsTheRowsWithLoads()
    {
        QFETCH(QVector<ViajeDelDia>, viajes);
        QVector<DiaFaltantes> dias {DiaFaltantes {.dia = kDia1, .viajes = viajes}};
        reports::Totalizar_Dias(dias);
        const DiaFaltantes& d = dias[0];
        QStringList ocultos;
        for (int i = 0; i < d.viajes.size(); ++i)
            if (d.viajes[i].oculto)
                ocultos << QString::number(i);
        QTEST(ocultos.join(QLatin1Char(',')), "ocultos");
        QTEST(d.kgPrescriptos, "prescriptos");
        QTEST(d.kgCarga, "cargados");
        QCOMPARE(d.kgDescarga, d.kgCarga);
    }

    // More than a thousand different trips in a day are listed and totalled like a few.
    void manyTripsOfADayAllCount()
    {
        QVector<DiaFaltantes> dias {DiaFaltantes {.dia = kDia1}};
        DiaFaltantes& d = dias[0];
        for (int i = 1; i <= 1500; ++i)
            d.viajes << viaje(i, 10, 1);
        reports::Totalizar_Dias(dias);
        QCOMPARE(d.kgPrescriptos, 15000.0);
        QCOMPARE(d.kgCarga, 1500.0);
    }

    void everyDayWithThePlannedTripsOfItsPrescriptions_data() { test::addEngineRows(); }
    void everyDayWithThePlannedTripsOfItsPrescriptions()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        const QVector<DiaFaltantes> dias = reports::viajesFaltantes(c, {.desde = kDia1, .hasta = kDia2});
        QCOMPARE(dias.size(), 2);
        QCOMPARE(dias[0].dia, kDia1);
        // Trip 1 read twice under 5 shows both readings summed; trip 1 under 6 and trip 3
        // under 5 give way to the rows with loads; trip 2 is missing.
        QCOMPARE(mostrados(dias[0]), (QStringList {"5/1 1000 880", "5/2 - -", "6/3 650 640"}));
        QCOMPARE(dias[0].viajes.size(), 6);
        QCOMPARE(dias[0].viajes[1].receta, QStringLiteral("Recria"));
        QCOMPARE(dias[0].viajes[1].turno, QStringLiteral("Tarde"));
        QCOMPARE(dias[0].viajes[1].escenario, QStringLiteral("Invierno"));
        QCOMPARE(dias[0].viajes[1].idEscenario, 2);
        // The prescribed total is that of the day's prescription, 5, in the scenario its trips
        // followed; the real totals all the day's readings.
        QCOMPARE(dias[0].kgPrescriptos, 1600.0);
        QCOMPARE(dias[0].kgCarga, 1650.0);
        QCOMPARE(dias[0].kgDescarga, 1520.0);
        // A day nobody read lists no trip, and its prescription in force, 6, still prescribes.
        QCOMPARE(dias[1].dia, kDia2);
        QVERIFY(dias[1].viajes.isEmpty());
        QCOMPARE(dias[1].kgPrescriptos, 1600.0);
        QCOMPARE(dias[1].kgCarga, 0.0);
    }

    void theFiltersNarrowThePlannedTrips_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<qint64>("escenario");
        QTest::addColumn<QString>("receta");
        QTest::addColumn<QString>("turno");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<double>("prescriptos");
        for (const Engine e : test::enginesUnderTest()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " scenario 2") << e << qint64(2) << "" << "" << QStringList {"5/2 - -"} << 500.0;
            QTest::newRow(n + " recipe") << e << qint64(0) << "Engorde" << "" << QStringList {"5/1 1000 880", "6/3 650 640"}
                                         << 1600.0;
            QTest::newRow(n + " shift") << e << qint64(0) << "" << "Tarde" << QStringList {"5/2 - -", "6/3 650 640"} << 700.0;
            QTest::newRow(n + " quote") << e << qint64(0) << "Engorde's" << "O'Higgins" << QStringList {} << 0.0;
        }
    }
    void theFiltersNarrowThePlannedTrips()
    {
        QFETCH(Engine, engine);
        QFETCH(qint64, escenario);
        QFETCH(QString, receta);
        QFETCH(QString, turno);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        const QVector<DiaFaltantes> dias = reports::viajesFaltantes(
            c, {.desde = kDia1, .hasta = kDia1, .escenario = escenario, .receta = receta, .turno = turno});
        QCOMPARE(dias.size(), 1);
        QTEST(mostrados(dias[0]), "esperados");
        QTEST(dias[0].kgPrescriptos, "prescriptos");
    }

    // A day's unloads against the suggested ones, per activity and herd, with numbers as
    // numbers and the marked aliases as the dynamic report totals them, on either engine.
    void theDaysUnloadsPerHerd_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<qint64>("escenario");
        QTest::addColumn<QStringList>("filas");
        for (const Engine e : test::enginesUnderTest()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " all") << e << qint64(0) << QStringList {"Engorde|Novillos|70|1368|1520|152"};
            QTest::newRow(n + " scenario 1") << e << qint64(1) << QStringList {"Engorde|Novillos|70|1368|1520|152"};
            QTest::newRow(n + " scenario 2") << e << qint64(2) << QStringList {};
        }
    }
    void theDaysUnloadsPerHerd()
    {
        QFETCH(Engine, engine);
        QFETCH(qint64, escenario);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        // Prescribed as read: the loads and unloads of each trip at 90 % of what was read.
        // The unloads had 60, 70 and 80 head: the first trip's two loads count it once.
        c.execute(QStringLiteral("UPDATE lectura_viajes SET Kg_Tot_Pres = kg_tot_real * 0.9"));
        c.execute(QStringLiteral("UPDATE lectura_carga SET Kg_Prescriptos = kg_real * 0.9"));
        c.execute(QStringLiteral("UPDATE lectura_descarga SET Kg_Prescriptos = kg_real * 0.9, actividad = 1, categoria = 1, "
                                 "descripcion = 'Novillos', cabezas = id_viaje * 10 + 50"));
        c.execute(QStringLiteral("DELETE FROM actividad"));
        c.execute(QStringLiteral("INSERT INTO actividad (id, descripcion) VALUES (1, 'Engorde')"));
        c.execute(QStringLiteral("DELETE FROM categorias_hacienda"));
        c.execute(QStringLiteral("INSERT INTO categorias_hacienda (id_cat, categoria) VALUES (1, 'Novillo')"));

        const reports::TablaConsulta t = reports::leerConsulta(c, reports::sqlDescargaDelDia(c, kDia1, escenario));
        QCOMPARE(t.columnas, (QStringList {"Actividad", "Rodeo", "Cabezas", "Prescripto'", "Real'", "Diferencia'"}));
        QStringList filas;
        for (const QVector<QVariant>& f : t.filas) {
            QStringList celdas {f[0].toString(), f[1].toString()};
            for (int i = 2; i < f.size(); ++i)
                celdas << QString::number(qRound(f[i].toDouble()));
            filas << celdas.join(QLatin1Char('|'));
        }
        QTEST(filas, "filas");
    }

    // A day's totals are the figures of the day's prescription, those of the start screen's
    // chart: over a week of alternatives of one feeding, a day of two prescriptions, days
    // without trips and a day without any prescription, which counts nothing.
    void theDaysTotalsAreThoseOfTheDaysPrescription_data() { test::addEngineRows(); }
    void theDaysTotalsAreThoseOfTheDaysPrescription()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        test::granjaDeAlternativas(c);
        const reports::SemanaInicio semana = reports::semanaInicio(QDate(2026, 3, 10));
        const QVector<DiaFaltantes> dias = reports::viajesFaltantes(c, {.desde = semana.desde, .hasta = semana.hasta});
        const QVector<reports::DiaGrafico> grafico = reports::prescriptoRealSemana(c, semana);
        QCOMPARE(dias.size(), grafico.size());
        QList<double> prescriptos;
        QList<double> cargados;
        for (int i = 0; i < dias.size(); ++i) {
            QCOMPARE(dias[i].kgPrescriptos, grafico[i].prescripto);
            QCOMPARE(dias[i].kgCarga, grafico[i].carga);
            prescriptos << dias[i].kgPrescriptos;
            cargados << dias[i].kgCarga;
        }
        QCOMPARE(prescriptos, (QList<double> {0, 1500, 1500, 800, 5000, 5000, 5000}));
        QCOMPARE(cargados, (QList<double> {0, 1400, 0, 4790, 300, 0, 0}));
        QCOMPARE(dias[0].kgDescarga, 0.0);
        QCOMPARE(dias[1].kgDescarga, 1390.0);
        // The alternative not fed is still listed, as a missing trip, but not counted.
        QCOMPARE(mostrados(dias[1]), (QStringList {"20/1 - -", "20/2 1400 1390", "20/3 - -"}));
    }

    // A plan made and sent by the program, with a feed of a fixed quantity per head: the
    // trip's feed lines weigh other than the trip, yet every report prescribes the day the
    // trip's kilograms, in either locale.
    void everyReportPrescribesTheDayTheTripsKilograms_data() { test::addEngineAndLocaleRows(); }
    void everyReportPrescribesTheDayTheTripsKilograms()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, locale);
        const test::LocaleDePrueba enEsteLocale(locale);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const trips::Viaje planeado = test::granjaPlaneadaYEnviada(c, kDia1);
        double lineas = 0;
        for (const trips::AlimentoViaje& a : planeado.alimentos)
            lineas += a.kgTc;
        QCOMPARE(planeado.kg, 1584.0);
        QCOMPARE(qRound(lineas), 1578);

        const reports::SemanaInicio semana = reports::semanaInicio(kDia2);
        const QVector<DiaFaltantes> faltantes = reports::viajesFaltantes(c, {.desde = semana.desde, .hasta = semana.hasta});
        const QVector<reports::DiaGrafico> grafico = reports::prescriptoRealSemana(c, semana);
        const reports::FiltroPrescriptoReal filtro{.desde = semana.desde, .hasta = semana.hasta, .porFecha = true};
        const reports::PrescriptoVsReal leido = reports::leerPrescriptoVsReal(c, filtro);
        const QVector<std::optional<reports::TotalDia>> informe =
            reports::totalesPorDia(semana.desde, semana.hasta, leido.filas, leido.prescriptosPorDia);
        QCOMPARE(faltantes.last().dia, kDia1);
        QCOMPARE(faltantes.last().kgPrescriptos, planeado.kg);
        QCOMPARE(grafico.last().prescripto, planeado.kg);
        QVERIFY(informe.last());
        QCOMPARE(informe.last()->prescriptos, planeado.kg);
        QCOMPARE(informe.last()->reales, 1500.0);
        // The trip's row keeps its kilograms, and the feeds theirs.
        QCOMPARE(faltantes.last().viajes.size(), 1);
        QCOMPARE(faltantes.last().viajes[0].kgPrescriptos, planeado.kg);
        QCOMPARE(core::formatoNumero(faltantes.last().kgPrescriptos, 0),
                 locale == QLatin1String("C") ? QStringLiteral("1,584") : QStringLiteral("1.584"));
    }

    // A report opens on the week that ends on the latest day with trips, and knows a range
    // without trips, the whole of its last day counted.
    void theRangeAReportOpensOn_data() { test::addEngineRows(); }
    void theRangeAReportOpensOn()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        QCOMPARE(reports::semanaDeLosViajes(c).hasta, QDate::currentDate());
        QVERIFY(!reports::hayViajes(c, kDia1, kDia2));
        granja(c);
        const reports::SemanaInicio rango = reports::semanaDeLosViajes(c);
        QCOMPARE(rango.hasta, kDia2.addDays(1));
        QCOMPARE(rango.desde, kDia2.addDays(-5));
        QVERIFY(reports::hayViajes(c, kDia1, kDia1));
        QVERIFY(!reports::hayViajes(c, kDia2, kDia2));
        QVERIFY(reports::hayViajes(c, kDia2, kDia2.addDays(1)));
    }

    void aRangeBackwardsHasNoDays_data() { test::addEngineRows(); }
    void aRangeBackwardsHasNoDays()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        QVERIFY(reports::viajesFaltantes(c, {.desde = kDia2, .hasta = kDia1}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestViajesFaltantes)
#include "tst_viajes_faltantes.moc"
