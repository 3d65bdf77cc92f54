#include <atomic>
#include <thread>

#include <QTest>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/ConsultaUsuario.h"
#include "platform/db/TraductorAccess.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;
using G = test::Granja;

namespace {

// A query that runs far longer than any test: only a stop ends it. (The server stops a
// recursive query after a thousand rounds by itself, so it counts a large join there.)
QString sinFin(Engine engine)
{
    if (engine == Engine::Sqlite)
        return QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 1000000000) "
                              "SELECT COUNT(*) FROM r");
    return QStringLiteral("SELECT COUNT(*) FROM information_schema.COLLATIONS a, information_schema.COLLATIONS b, "
                          "information_schema.COLLATIONS c, information_schema.COLLATIONS d");
}

struct Huella {
    int alimentos;
    int maiz;
    bool operator==(const Huella&) const = default;
};

Huella huella(db::Conexion& c)
{
    return {c.scalar(QStringLiteral("SELECT COUNT(*) FROM alimentos")).toInt(),
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM alimentos WHERE descripcion = 'Maiz'")).toInt()};
}

}  // namespace

class TestConsultaUsuario : public QObject {
    Q_OBJECT
private slots:
    void onlyAStatementThatReadsIsRun_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("lee");
        QTest::newRow("select") << "select 1" << true;
        QTest::newRow("closing semicolon") << "SELECT a FROM t;  " << true;
        QTest::newRow("with") << "  with x as (select 1 as a) select * from x" << true;
        QTest::newRow("in brackets") << "(select 1)" << true;
        QTest::newRow("words in texts") << "select 'a; delete from t' as \"Real'\", `Insert'` from t -- update" << true;
        QTest::newRow("replace as a function") << "select replace(nombre, 'a', 'b') from t" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("only a comment") << "-- select 1" << false;
        QTest::newRow("delete") << "delete from lectura_viajes" << false;
        QTest::newRow("update") << "UPDATE t SET a = 1" << false;
        QTest::newRow("second statement") << "select 1; delete from t" << false;
        QTest::newRow("into a file") << "select * into outfile '/tmp/x' from t" << false;
        QTest::newRow("insert from select") << "insert into t select 1" << false;
        QTest::newRow("with a write") << "with x as (select 1) delete from t" << false;
        QTest::newRow("server comment") << "select 1 /*! ; delete from t */" << false;
        QTest::newRow("not sql") << "Descarga Real Vs Descarga Sugerida" << false;
    }
    void onlyAStatementThatReadsIsRun()
    {
        QFETCH(QString, sql);
        QTEST(db::esConsultaDeLectura(sql), "lee");
    }

    // Whatever a stored or downloaded report holds, the farm's data stays as it was.
    void aHostileReportChangesNothing_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("textoAccess");
        const QList<const char*> hostiles = {
            "DELETE FROM alimentos",
            "delete from alimentos;",
            "SELECT 1; DROP TABLE alimentos",
            "SELECT 1;DROP TABLE alimentos;",
            "SELECT 1 FROM alimentos; DELETE FROM alimentos",
            "DROP TABLE alimentos",
            "UPDATE alimentos SET descripcion = 'x'",
            "INSERT INTO alimentos (descripcion) VALUES ('x')",
            "WITH x AS (UPDATE alimentos SET descripcion = 'x' RETURNING 1) SELECT * FROM x",
            "WITH x AS (SELECT 1) DELETE FROM alimentos",
            "WITH x AS (SELECT 1) UPDATE alimentos SET descripcion = 'x'",
            "SELECT * INTO copia FROM alimentos",
            "CREATE TABLE copia AS SELECT * FROM alimentos",
            "PRAGMA query_only = 0",
            "ATTACH DATABASE 'otra.db' AS otra",
            "BEGIN; DELETE FROM alimentos; COMMIT",
            "SELECT 1 /*! ; DELETE FROM alimentos */",
            "/*!DELETE FROM alimentos*/ SELECT 1",
            "REPLACE INTO alimentos (id, descripcion) SELECT id, 'x' FROM alimentos",
            "TRUNCATE TABLE alimentos",
            "ALTER TABLE alimentos ADD COLUMN x INT",
            "LOCK TABLES alimentos WRITE",
            "SET @x = 1",
            "",
        };
        for (const Engine engine : test::enginesUnderTest())
            for (const bool access : {true, false})
                for (const char* sql : hostiles)
                    QTest::addRow("%s %s: %s", qPrintable(test::engineName(engine)), access ? "access" : "engine", sql)
                        << engine << QString::fromUtf8(sql) << access;
    }
    void aHostileReportChangesNothing()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, sql);
        QFETCH(bool, textoAccess);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        G g(c);
        g.alimento({.descripcion = QStringLiteral("Maiz")});
        g.alimento({.descripcion = QStringLiteral("Soja")});
        const Huella antes = huella(c);
        db::ConsultaUsuario consulta(c, {.textoAccess = textoAccess});
        for (int vez = 0; vez < 2; ++vez) {
            try {
                vez == 0 ? consulta.leer(sql) : db::ResultadoConsulta{consulta.columnas(sql), {}, false};
                QFAIL("the text ran");
            } catch (const AppError& e) {
                QVERIFY2(e.number() == db::kSoloLectura || e.number() == db::kSqlIntraducible, qPrintable(e.description()));
            }
        }
        QVERIFY(huella(c) == antes);
        // The connection is left as it was: the program's own work still writes.
        c.execute(QStringLiteral("UPDATE alimentos SET descripcion = 'Avena' WHERE descripcion = 'Maiz'"));
        QCOMPARE(huella(c).maiz, 0);
        // And the user's path still reads.
        QCOMPARE(consulta.leer(QStringLiteral("SELECT COUNT(*) AS n FROM alimentos")).filas.at(0).at(0).toInt(), antes.alimentos);
    }

    void theRowsStopAtTheLimitAndTheCallerIsTold_data() { test::addEngineRows(); }
    void theRowsStopAtTheLimitAndTheCallerIsTold()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        G g(c);
        for (const char* nombre : {"Maiz", "Soja", "Afrechillo"})
            g.alimento({.descripcion = QString::fromUtf8(nombre)});
        db::ConsultaUsuario consulta(c, {.topeFilas = 2});
        const QString sql = QStringLiteral("SELECT descripcion AS [Alimento] FROM alimentos "
                                           "WHERE descripcion IN ('Maiz', 'Soja', 'Afrechillo') ORDER BY descripcion");
        const db::ResultadoConsulta pocas = consulta.leer(sql);
        QCOMPARE(pocas.columnas, QStringList {QStringLiteral("Alimento")});
        QCOMPARE(pocas.filas.size(), 2);
        QCOMPARE(pocas.filas[0][0].toString(), QStringLiteral("Afrechillo"));
        QVERIFY(pocas.recortada);
        consulta.opciones().topeFilas = 3;
        QVERIFY(!consulta.leer(sql).recortada);
    }

    // A reading hands the rows over a few at a time, the session still read-only meanwhile;
    // another query on the same session ends it, and it reads nothing of the old result
    // after that; the limit cuts it as it cuts a whole read.
    void aReadingHandsItsRowsOverInParts_data() { test::addEngineRows(); }
    void aReadingHandsItsRowsOverInParts()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        G g(c);
        for (const char* nombre : {"Maiz", "Soja", "Afrechillo", "Sorgo"})
            g.alimento({.descripcion = QString::fromUtf8(nombre)});
        const QString sql = QStringLiteral("SELECT descripcion AS [Alimento] FROM alimentos "
                                           "WHERE descripcion IN ('Maiz', 'Soja', 'Afrechillo', 'Sorgo') ORDER BY descripcion");
        db::ConsultaUsuario consulta(c, {.topeFilas = 3});
        db::LecturaUsuario lectura = consulta.abrir(sql);
        QCOMPARE(lectura.columnas(), QStringList {QStringLiteral("Alimento")});
        QVector<QVector<QVariant>> filas = lectura.leer(2);
        QCOMPARE(filas.size(), 2);
        QCOMPARE(filas[1][0].toString(), QStringLiteral("Maiz"));
        QVERIFY(!lectura.terminada());
        const Huella antes = huella(c);
        QVERIFY_THROWS_EXCEPTION(AppError, consulta.leer(QStringLiteral("DELETE FROM alimentos")));
        QVERIFY(lectura.terminada());
        QVERIFY(lectura.leer(5).isEmpty());
        QCOMPARE(huella(c), antes);

        lectura = consulta.abrir(sql);
        QCOMPARE(lectura.leer(2).size(), 2);
        QCOMPARE(lectura.leer(5).size(), 1);
        QVERIFY(lectura.leer(1).isEmpty());
        QVERIFY(lectura.terminada());
        QVERIFY(lectura.recortada());
        consulta.opciones().topeFilas = 10;
        lectura = consulta.abrir(sql);
        QCOMPARE(lectura.leer(10).size(), 4);
        QVERIFY(lectura.terminada());
        QVERIFY(!lectura.recortada());
        QCOMPARE(consulta.leer(sql).filas.size(), 4);
    }

    // The columns come from the statement's description: a query whose rows would never
    // end still lists its columns at once.
    void theColumnsAreListedWithoutReadingRows_data() { test::addEngineRows(); }
    void theColumnsAreListedWithoutReadingRows()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        db::ConsultaUsuario consulta(c, {.textoAccess = false, .segundosMaximos = 60});
        QCOMPARE(consulta.columnas(sinFin(engine)), QStringList {QStringLiteral("COUNT(*)")});
        const QString withLimit = QStringLiteral("SELECT id AS a, id AS a, descripcion FROM alimentos LIMIT 5;");
        QCOMPARE(consulta.columnas(withLimit).size(), 3);
        QCOMPARE(db::ConsultaUsuario(c).columnas(QStringLiteral("SELECT id, descripcion AS [Alimento'] FROM alimentos -- fin")),
                 (QStringList {QStringLiteral("id"), QStringLiteral("Alimento'")}));
    }

    void aLongQueryStopsWhenAsked_data() { test::addEngineRows(); }
    void aLongQueryStopsWhenAsked()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        db::ConsultaUsuario consulta(c, {.textoAccess = false});
        consulta.leer(QStringLiteral("SELECT 1"));
        std::atomic<bool> terminada{false};
        // The stop button of a window, pressed while the query runs.
        std::thread boton([&] {
            while (!terminada) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                consulta.detener();
            }
        });
        try {
            consulta.leer(sinFin(engine));
            terminada = true;
            boton.join();
            QFAIL("the query ran to its end");
        } catch (const AppError& e) {
            terminada = true;
            boton.join();
            QCOMPARE(e.number(), db::kConsultaDetenida);
            QCOMPARE(e.description(), QStringLiteral("La consulta se detuvo antes de terminar."));
        }
        // The path is ready for the next query.
        QCOMPARE(consulta.leer(QStringLiteral("SELECT 2")).filas.at(0).at(0).toInt(), 2);
    }

    void aQueryPastItsTimeIsStopped_data() { test::addEngineRows(); }
    void aQueryPastItsTimeIsStopped()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        db::ConsultaUsuario consulta(c, {.textoAccess = false, .segundosMaximos = 1});
        try {
            consulta.leer(sinFin(engine));
            QFAIL("the query ran to its end");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), db::kConsultaDetenida);
            QVERIFY2(e.description().contains(QStringLiteral("1 segundos")), qPrintable(e.description()));
        }
    }

    // On the local file the window's hook runs while the query runs, and may stop it.
    void theHookRunsWhileTheLocalFileWorks()
    {
        test::TestDatabase base(Engine::Sqlite);
        db::Conexion& c = base.conEsquema();
        int llamadas = 0;
        db::ConsultaUsuario consulta(c, {.textoAccess = false});
        consulta.opciones().mientrasCorre = [&] {
            if (++llamadas == 3)
                consulta.detener();
        };
        QVERIFY_THROWS_EXCEPTION(AppError, consulta.leer(sinFin(Engine::Sqlite)));
        QCOMPARE(llamadas, 3);
    }

    void theEnginesRefusalIsSaidInPlainWords_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("palabras");
        for (const Engine engine : test::enginesUnderTest()) {
            const QString e = test::engineName(engine);
            QTest::addRow("%s column", qPrintable(e)) << engine << "SELECT nada FROM alimentos" << "No existe la columna nada";
            QTest::addRow("%s table", qPrintable(e)) << engine << "SELECT * FROM ninguna" << "No existe la tabla ninguna";
            QTest::addRow("%s syntax", qPrintable(e)) << engine << "SELECT * FROM alimentos WHERE" << "La consulta";
            QTest::addRow("%s ambiguous", qPrintable(e))
                << engine << "SELECT id FROM alimentos a, alimentos b" << "La columna id está en más de una tabla";
        }
    }
    void theEnginesRefusalIsSaidInPlainWords()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, sql);
        QFETCH(QString, palabras);
        test::TestDatabase base(engine);
        db::ConsultaUsuario consulta(base.conEsquema());
        try {
            consulta.leer(sql);
            QFAIL("the engine took it");
        } catch (const AppError& e) {
            QVERIFY2(e.description().startsWith(palabras) ||
                         (palabras == QLatin1String("La consulta") &&
                          (e.description().startsWith(QStringLiteral("Hay un error de escritura")) ||
                           e.description().startsWith(QStringLiteral("La consulta está incompleta")))),
                     qPrintable(e.description()));
        }
    }

    // A text checked once is not checked again, unless it is now read in the other dialect.
    void aTextIsReadAgainInTheDialectInForce()
    {
        test::TestDatabase base(Engine::Sqlite);
        db::ConsultaUsuario consulta(base.conEsquema());
        const QString sql = QStringLiteral("SELECT descripcion FROM alimentos WHERE #01 31 2020# = '2020-01-31'");
        QCOMPARE(consulta.columnas(sql), QStringList {QStringLiteral("descripcion")});
        consulta.opciones().textoAccess = false;
        QVERIFY_THROWS_EXCEPTION(AppError, consulta.leer(sql));
        consulta.opciones().textoAccess = true;
        QCOMPARE(consulta.leer(sql).columnas, QStringList {QStringLiteral("descripcion")});
    }

    void theTextGoesToTheEngineTranslated()
    {
        test::TestDatabase base(Engine::Sqlite);
        db::Conexion& c = base.conEsquema();
        QCOMPARE(db::ConsultaUsuario(c).textoDelMotor(QStringLiteral("SELECT [a] FROM t WHERE f = #01 31 2020#")),
                 QStringLiteral("SELECT \"a\" FROM t WHERE f = '2020-01-31'"));
        QCOMPARE(db::ConsultaUsuario(c, {.textoAccess = false}).textoDelMotor(QStringLiteral("SELECT [a]")),
                 QStringLiteral("SELECT [a]"));
    }
};

QTEST_GUILESS_MAIN(TestConsultaUsuario)
#include "tst_consulta_usuario.moc"
