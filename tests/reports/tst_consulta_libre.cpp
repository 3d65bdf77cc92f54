/*
 * Exercises the free query from the outside: how one value becomes text, how rows and column names
 * come back, how a cut result is flagged, and which statements are turned away. The text cases
 * need no database, only the program's locale. The others run once per engine, each on a
 * TestDatabase of its own filled through Granja, and go through leerConsulta, which answers with a
 * TablaConsulta or throws AppError.
 */
#include <QTest>

#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "reports/ConsultaLibre.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;
using G = test::Granja;

class TestConsultaLibre : public QObject {
    Q_OBJECT
private slots:
    // Set before any case runs, since the expected texts need a point between thousands and a
    // comma before decimals.
    void initTestCase() { core::fijarLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    void aNumberShowsGroupedAndAnythingElseAsItIs_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("texto");
        // A whole double drops its decimals, while 70.5 in a later row gets two of them.
        QTest::newRow("whole") << QVariant(2200.0) << "2.200";
        QTest::newRow("integer") << QVariant(qint64(1234567)) << "1.234.567";
        QTest::newRow("fraction") << QVariant(70.5) << "70,50";
        QTest::newRow("negative") << QVariant(-1500) << "-1.500";
        // The variant's type decides the grouping: digits held as text stay as they are, although
        // text shaped like a date is rewritten below.
        QTest::newRow("text") << QVariant(QStringLiteral("1200")) << "1200";
        QTest::newRow("null") << QVariant() << "";
        // A day reads the same whichever engine gave it.
        QTest::newRow("date") << QVariant(QDate(2024, 1, 3)) << "03/01/2024";
        QTest::newRow("local file's day") << QVariant(QStringLiteral("2024-01-03")) << "03/01/2024";
        QTest::newRow("midnight") << QVariant(QDateTime(QDate(2024, 1, 3), QTime(0, 0))) << "03/01/2024";
        QTest::newRow("local file's midnight") << QVariant(QStringLiteral("2024-01-03 00:00:00")) << "03/01/2024";
        // The time is kept here because it is not midnight; at 00:00:00 the day stands alone.
        QTest::newRow("local file's moment") << QVariant(QStringLiteral("2024-01-03 10:30:05")) << "03/01/2024 10:30:05";
        QTest::newRow("no such day") << QVariant(QStringLiteral("2024-02-30")) << "2024-02-30";
    }
    void aNumberShowsGroupedAndAnythingElseAsItIs()
    {
        QFETCH(QVariant, valor);
        QTEST(reports::textoDeValor(valor), "texto");
    }

    void theRowsComeAsTheDatabaseGivesThem_data() { test::addEngineRows(); }
    void theRowsComeAsTheDatabaseGivesThem()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        G g(c);
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz")});
        // Three loads of one feed, so the grouped query must give a single row with 1000.5 + 2000
        // + 500 = 3500.5 and a count of 3.
        for (const double kilos : {1000.5, 2000.0, 500.0})
            g.lecturaViaje({.cargas = {{.alimento = maiz, .kgReal = kilos}}, .descripcion = QStringLiteral("Engorde")});

        // The quote and the caret in the aliases must reach columnas unchanged.
        const QString sql = QStringLiteral("SELECT descripcion AS `Alimento`, SUM(kg_real) AS `Real'`, COUNT(*) AS `Cargas^` "
                                           "FROM lectura_carga GROUP BY descripcion");
        const reports::TablaConsulta t = reports::leerConsulta(c, sql);
        QCOMPARE(t.columnas, (QStringList {QStringLiteral("Alimento"), QStringLiteral("Real'"), QStringLiteral("Cargas^")}));
        QCOMPARE(t.filas.size(), 1);
        QCOMPARE(t.filas[0][0].toString(), QStringLiteral("Maiz"));
        QCOMPARE(t.filas[0][1].toDouble(), 3500.5);
        QCOMPARE(t.filas[0][2].toInt(), 3);
        QVERIFY(!t.recortada);

        // Beyond the cap the rows stop, and the caller is told.
        const reports::TablaConsulta pocas = reports::leerConsulta(c, QStringLiteral("SELECT kg_real FROM lectura_carga"), 2);
        QCOMPARE(pocas.filas.size(), 2);
        QVERIFY(pocas.recortada);
        // Three rows under a cap of 3 are not cut: the flag means that more rows existed, not that
        // the cap was reached.
        QVERIFY(!reports::leerConsulta(c, QStringLiteral("SELECT kg_real FROM lectura_carga"), 3).recortada);
    }

    void aStatementThatWritesNeverReachesTheDatabase_data() { test::addEngineRows(); }
    void aStatementThatWritesNeverReachesTheDatabase()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        G g(c);
        g.lecturaViaje({.descripcion = QStringLiteral("Engorde")});
        // A plain write, a write hidden behind a valid SELECT, and an empty statement; each must
        // throw.
        for (const char* sql : {"DELETE FROM lectura_viajes", "SELECT 1; DELETE FROM lectura_viajes", ""}) {
            try {
                reports::leerConsulta(c, QString::fromUtf8(sql));
                QFAIL(sql);
            } catch (const AppError& e) {
                QVERIFY(e.description().contains(QStringLiteral("SELECT")));
            }
        }
        // The trip is still there, so neither DELETE ran.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM lectura_viajes")).toInt(), 1);
        // What the engine refuses comes back as its error.
        QVERIFY_THROWS_EXCEPTION(AppError, reports::leerConsulta(c, QStringLiteral("SELECT nada FROM ninguna")));
    }
};

QTEST_GUILESS_MAIN(TestConsultaLibre)
#include "tst_consulta_libre.moc"
