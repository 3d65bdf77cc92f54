/*
 * Tests the operators' bonus step by step: a score is put in a class by two limits, the counts per
 * class are priced, trips stored in each engine are read into counts per operator, and the prices
 * are kept in a text file. The first two steps are plain arithmetic over tables. The reading takes
 * its trips from GranjaBonificacion, which must be built on the schema before leerBonificacion
 * runs.
 */
#include <QTemporaryDir>
#include <QTest>

#include "platform/db/Conexion.h"
#include "platform/files/TextFile.h"
#include "reports/Bonificacion.h"
#include "reports/ReglasBonificacion.h"
#include "support/GranjaBonificacion.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::reports;
using forrax::db::Engine;

class TestBonificacion : public QObject {
    Q_OBJECT
private slots:
    void clases_data()
    {
        // Scores are judged with the limits 9 and 5, and a score equal to a limit belongs to the
        // better class: 9.0 is Bien, 8.99 Regular, 5.0 Regular and 4.9 Mal. There is no floor, so
        // -30 is still Mal.
        QTest::addColumn<double>("puntaje");
        QTest::addColumn<int>("clase");
        QTest::newRow("perfecto") << 10.0 << int(Clase::Bien);
        QTest::newRow("en el limite superior") << 9.0 << int(Clase::Bien);
        QTest::newRow("apenas debajo") << 8.99 << int(Clase::Regular);
        QTest::newRow("en el limite inferior") << 5.0 << int(Clase::Regular);
        QTest::newRow("debajo") << 4.9 << int(Clase::Mal);
        QTest::newRow("negativo") << -30.0 << int(Clase::Mal);
    }
    void clases()
    {
        QFETCH(double, puntaje);
        QFETCH(int, clase);
        QCOMPARE(int(claseDePuntaje(puntaje, Limites{9, 5})), clase);
    }

    void importes_data()
    {
        QTest::addColumn<int>("bien");
        QTest::addColumn<int>("regular");
        QTest::addColumn<int>("mal");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("propBien");
        // 200 + 50 - 20 makes 230. The share is taken from the counts and not from the money: 2 of
        // 4 is 50 %.
        QTest::newRow("de todo") << 2 << 1 << 1 << 2 * 100.0 + 50 - 20 << 50.0;
        QTest::newRow("solo bien") << 3 << 0 << 0 << 300.0 << 100.0;
        QTest::newRow("nada") << 0 << 0 << 0 << 0.0 << 0.0;  // no share of nothing
    }
    void importes()
    {
        QFETCH(int, bien);
        QFETCH(int, regular);
        QFETCH(int, mal);
        QFETCH(double, total);
        QFETCH(double, propBien);
        const Conteo conteo{bien, regular, mal};
        // The price of Mal is negative, so each bad one takes away from the total.
        const Importes precios{100, 50, -20};
        QCOMPARE(bonificacion(conteo, precios), total);
        QCOMPARE(proporcion(conteo, Clase::Bien), propBien);
        // The amount of a single class keeps its sign, -20 for one Mal.
        QCOMPARE(importeDeClase(conteo, precios, Clase::Mal), mal * -20.0);
    }

    void operarios_data() { test::addEngineRows(); }
    void operarios()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        test::GranjaBonificacion f(base.conEsquema());
        const QVector<ResultadoOperario> r =
            leerBonificacion(base.conEsquema(), {.desde = QDate(2026, 3, 10), .hasta = QDate(2026, 3, 11)}, Limites{9, 5});
        // An operator without loads is listed too, with zeros. The checks by index rely on Gomez
        // coming before Perez.
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[0].operario.nombre, QStringLiteral("Gomez Juan"));
        QCOMPARE(r[0].viajesCarga, 0);
        QCOMPARE(r[0].cargas.total(), 0);
        const ResultadoOperario& perez = r[1];
        QCOMPARE(perez.operario.id, f.perez);
        QCOMPARE(perez.viajesCarga, 2);
        QCOMPARE(perez.viajesDescarga, 2);
        // Trips and scores are counted apart: the 2 loading trips hold 3 scored loads, one in each
        // class.
        QCOMPARE(perez.cargas.bien, 1);
        QCOMPARE(perez.cargas.regular, 1);
        QCOMPARE(perez.cargas.mal, 1);
        QCOMPARE(perez.descargas.bien, 1);
        QCOMPARE(perez.descargas.regular, 1);
        QCOMPARE(perez.descargas.mal, 0);

        // Narrowing to one operator and one day still returns his row when he unloaded nothing.
        const QVector<ResultadoOperario> solo = leerBonificacion(
            base.conEsquema(), {.desde = QDate(2026, 3, 10), .hasta = QDate(2026, 3, 10), .operario = f.gomez}, Limites{9, 5});
        QCOMPARE(solo.size(), 1);
        QCOMPARE(solo[0].operario.id, f.gomez);
        QCOMPARE(solo[0].viajesDescarga, 0);
    }

    void importesGuardados()
    {
        QTemporaryDir carpeta;
        // Nothing has been saved in the new folder yet, and the prices read as 0 instead of
        // failing.
        QCOMPARE(leerImportes(carpeta.path()).cargas.bien, 0.0);
        guardarImportes(carpeta.path(), {{1500.5, 700, 0}, {100, 50, 10}});
        const QStringList lineas = files::leerLineas(carpeta.filePath(QStringLiteral("Bonificacion.ini")));
        // Pins the stored form, a decimal point and two decimals, so 1500.5 is written as 1500.50.
        QVERIFY2(lineas.contains(QStringLiteral("BienC: 1500.50")), qPrintable(lineas.join(QLatin1Char('\n'))));
        // Reading back checks the first price of the loads and the last of the unloads, so a
        // mix-up between the two groups would show.
        const ImportesBonificacion leidos = leerImportes(carpeta.path());
        QCOMPARE(leidos.cargas.bien, 1500.5);
        QCOMPARE(leidos.descargas.mal, 10.0);
    }
};

QTEST_MAIN(TestBonificacion)
#include "tst_bonificacion.moc"
