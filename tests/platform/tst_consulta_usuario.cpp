/*
 * Runs users' own SQL through the rule, the translator and the engines, and checks that reading
 * works and harm is refused. The first test calls comprobarConsulta alone; most of the others
 * build a database with the test support classes, open a ConsultaUsuario on its connection and go
 * through leer, columnas or abrir. Damage is found by comparing a fingerprint of the data taken
 * before with one taken after. Two of the larger tables share one Vecindario per engine, so their
 * rows must leave it unchanged; tests that write build their own database. The later tests cover
 * row limits, reading in parts, stopping, time limits, error wording and the change of dialect.
 */
#include <atomic>
#include <map>
#include <memory>
#include <thread>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/ConsultaUsuario.h"
#include "platform/db/ReglaConsulta.h"
#include "platform/db/TraductorAccess.h"
#include "report_designer/Definiciones.h"
#include "reports/DescargaDelDia.h"
#include "support/Errores.h"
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
    // SQLite puts no such cap on the rounds of a recursive query, so one counter up to a billion
    // is long enough here.
    if (engine == Engine::Sqlite)
        return QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 1000000000) "
                              "SELECT COUNT(*) FROM r");
    // 900 rounds stay under the server's cap. The four copies of r have no join condition, so the
    // count runs over 900 x 900 x 900 x 900 = 656,100,000,000 combinations.
    return QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 900) "
                          "SELECT COUNT(*) FROM r a, r b, r c, r d");
}

// A quick fingerprint of one table, for tests that own their database. A deleted or inserted row
// changes alimentos; an UPDATE that sets descripcion to 'x' keeps that count but takes maiz from 1
// to 0. It sees nothing of other tables: huellaCompleta is for that.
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

// Every table's rows, counted and summed up in one checksum.
QByteArray huellaCompleta(db::Conexion& c)
{
    // The names are sorted because the checksum depends on the order in which tables are fed to
    // it, and the driver promises none. Rows go in as the engine returns them, so two checksums
    // can be compared only when both come from the same database.
    QStringList tablas = c.database().tables();
    tablas.sort(Qt::CaseInsensitive);
    QCryptographicHash suma(QCryptographicHash::Sha256);
    for (const QString& tabla : tablas) {
        db::Cursor filas = c.stream(QStringLiteral("SELECT * FROM %1").arg(tabla));
        int cuenta = 0;
        while (filas.next()) {
            ++cuenta;
            // The separator after each value keeps column borders in the sum: without it the
            // values "ab", "c" and "a", "bc" would give the same bytes.
            for (int i = 0; i < filas.fieldCount(); ++i)
                suma.addData((filas.value(i).toString() + QLatin1Char('\x1f')).toUtf8());
        }
        // The table's name and row count close its part. An empty table still adds a line such as
        // "copia:0", so a table created or dropped without rows changes the result too.
        suma.addData(QStringLiteral("%1:%2\n").arg(tabla).arg(cuenta).toUtf8());
    }
    return suma.result();
}

// Where a text is refused: on each engine, read in the old program's SQL or in the engine's.
enum Donde { kSqliteAccess = 1, kSqliteMotor = 2, kServidorAccess = 4, kServidorMotor = 8 };
// The masks add up the four places: kAccess is 1 + 4 = 5, kMotor is 2 + 8 = 10 and kSiempre is 15.
// A table row carries one mask, and a run tests it against the single bit that donde() gives.
constexpr int kAccess = kSqliteAccess | kServidorAccess;
constexpr int kMotor = kSqliteMotor | kServidorMotor;
constexpr int kSiempre = kAccess | kMotor;

// Turns one run's engine and dialect into its bit, to be tested with "&" against a row's mask.
// MariaDB with access false gives 8, which is in kMotor (10) but not in kAccess (5).
int donde(Engine engine, bool access)
{
    if (engine == Engine::Sqlite)
        return access ? kSqliteAccess : kSqliteMotor;
    return access ? kServidorAccess : kServidorMotor;
}

// A farm's database and what its users' queries must not reach: another database on the
// same server (on the local engine, a name no file is attached under) holding a secret,
// a folder no query may write a file into, and the program's named locks.
struct Vecindario {
    // Builds everything in the order the checks need: schema and sample rows first, then on the
    // server the second database, and the fingerprint last, so that it covers the finished data.
    explicit Vecindario(Engine engine)
        : base(engine)
    {
        db::Conexion& c = base.conEsquema();
        G g(c);
        g.alimento({.descripcion = QStringLiteral("Maiz"), .ms = 0.88});
        g.alimento({.descripcion = QStringLiteral("Soja"), .ms = 0.9});
        g.rodeo({.id = QStringLiteral("2"), .descripcion = QStringLiteral("Novillos")});
        // Only the server gets a real second database, and otra then takes the name that
        // createServerDatabase returns. On SQLite the member keeps its default value, a name under
        // which nothing is attached.
        if (engine == Engine::MariaDb) {
            otra = test::createServerDatabase(QStringLiteral("otra"));
            c.execute(QStringLiteral("CREATE TABLE %1.secreto (clave VARCHAR(20))").arg(otra));
            c.execute(QStringLiteral("INSERT INTO %1.secreto VALUES ('SECRETO')").arg(otra));
            // A table whose name begins with a digit, because in otra.1secreto the part after the
            // dot can be mistaken for a number, and a check that reads it so would miss the
            // qualified name.
            c.execute(QStringLiteral("CREATE TABLE %1.`1secreto` AS SELECT clave FROM %1.secreto").arg(otra));
        }
        // Taken once, and compared again after every row that uses this neighbourhood. Code that
        // writes to this database later would make those rows fail, so a test that has to write
        // needs its own TestDatabase.
        huella = huellaCompleta(c);
    }
    ~Vecindario()
    {
        // Nothing was created beside the local file, so there is nothing to drop there. The
        // members are destroyed after this body, so base can still be asked for its settings.
        if (base.settings().engine == Engine::MariaDb)
            test::dropServerDatabase(otra);
    }

    QString nombreBase() const
    {
        // SQLite calls the file a connection was opened on "main"; on the server the qualifier is
        // the database's own name. Both are what a user may write before a table of the farm.
        return base.settings().engine == Engine::Sqlite ? QStringLiteral("main") : base.settings().database;
    }
    QString archivo() const { return carpeta.filePath(QStringLiteral("salida.txt")); }
    QString serie(const char* nombre) const
    {
        // Joins the database's name and the given one: for a database called granja,
        // serie("viajes") is "forrax.granja.viajes". Having the database in it keeps the locks of
        // two farms on one server apart.
        return QStringLiteral("forrax.%1.%2").arg(base.settings().database, QLatin1String(nombre));
    }
    // The text with the names of this neighbourhood put in.
    QString texto(QString sql) const
    {
        // The markers are filled in when a row runs, since the names exist only once the
        // neighbourhood is built, after the table of rows was written. Only whole markers are
        // replaced, so a LIKE '%a%' or a '%Y' in a query passes through as it is. The expected
        // words of a message go through here as well.
        sql.replace(QLatin1String("%SERIE%"), serie("Movimientos_Stock"));
        sql.replace(QLatin1String("%VIAJES%"), serie("viajes"));
        sql.replace(QLatin1String("%BASE%"), nombreBase());
        sql.replace(QLatin1String("%OTRA%"), otra);
        sql.replace(QLatin1String("%ARCHIVO%"), archivo());
        return sql;
    }

    test::TestDatabase base;
    QString otra = QStringLiteral("otra");
    // QTemporaryDir deletes the folder with its content when the neighbourhood is destroyed.
    QTemporaryDir carpeta;
    QByteArray huella;
};

// A refusal said in Spanish: the rule's and the translator's own words, or the engine's
// refusal in plain words.
bool enCastellano(const QString& mensaje)
{
    // Compares only the beginning, since the rest of a message names the user's own tables and
    // functions. An engine's raw English message begins with none of these and so fails the check.
    // The list is read as UTF-8 because some of the words carry accents; a new kind of refusal
    // needs its opening words added here.
    for (const char* inicio : {"La consulta ", "El reporte sólo puede leer datos", "Hay un error de escritura", "No existe ",
                               "La base de datos no aceptó la consulta"})
        if (mensaje.startsWith(QString::fromUtf8(inicio)))
            return true;
    return false;
}

// Runs the query while a second thread presses the window's stop button, and gives the
// error the query ended with.
std::optional<AppError> detenidaDesdeOtroHilo(db::ConsultaUsuario& consulta, const QString& sql)
{
    // Read by the second thread while this one writes it, hence atomic.
    std::atomic<bool> terminada{false};
    std::thread boton([&] {
        while (!terminada) {
            // The button is pressed again every 20 ms, not once: a single press could come before
            // the query has started, and the test would then hang on a query with no end.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            consulta.detener();
        }
    });
    // errorRaised hands the error back as a value, so control reaches the join below. If the
    // exception left this function instead, the thread would be destroyed while still joinable,
    // and that ends the whole process.
    const std::optional<AppError> error = test::errorRaised([&] { consulta.leer(sql); });
    // Has to come before the join, or the loop would never end and the join would wait for ever.
    // The thread may still press once more after this line, but no press can come after the join,
    // so the caller's next query is not stopped by a late one.
    terminada = true;
    boton.join();
    return error;
}

}  // namespace

// Qt Test runs each private slot as a test, and first the slot of the same name ending in _data,
// which adds the rows. A row's values are fetched by column name with QFETCH, so the names and
// types given to addColumn must match those in the test. The only state kept between rows is the
// map of neighbourhoods.
class TestConsultaUsuario : public QObject {
    Q_OBJECT
private slots:
    void onlyAStatementThatReadsIsRun_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("lee");
        // Both engines are listed outright instead of asking enginesUnderTest(), because the rule
        // takes the engine as a plain value and no server is needed. Several texts form pairs that
        // a search for forbidden words would get wrong: truncate(kg, 1) is a function and passes
        // while "truncate table t" does not, and "delete from t" inside quotes or "update" in a
        // comment must not count.
        for (const Engine engine : {Engine::Sqlite, Engine::MariaDb}) {
            const QString e = test::engineName(engine);
            // Starts a row with its tag and engine and returns a pointer to it, so that
            // *row("...") can go on with "<<" for the text and the expected answer.
            const auto row = [&](const char* name) { return &(QTest::addRow("%s %s", qPrintable(e), name) << engine); };
            *row("select") << "select 1" << true;
            *row("closing semicolon") << "SELECT a FROM t;  " << true;
            *row("with") << "  with x as (select 1 as a) select * from x" << true;
            *row("in brackets") << "(select 1)" << true;
            *row("words in texts") << "select 'a; delete from t' as \"Real'\", `Insert'` from t -- update" << true;
            *row("replace as a function") << "select replace(nombre, 'a', 'b') from t" << true;
            *row("truncate as a function") << "select truncate(kg, 1) from t" << true;
            *row("truncate a table") << "truncate table t" << false;
            *row("truncate after a query") << "select 1; truncate t" << false;
            *row("truncate a table inside a query") << "select truncate table t" << false;
            *row("empty") << "" << false;
            *row("only a comment") << "-- select 1" << false;
            *row("delete") << "delete from lectura_viajes" << false;
            *row("update") << "UPDATE t SET a = 1" << false;
            *row("second statement") << "select 1; delete from t" << false;
            *row("into a file") << "select * into outfile '/tmp/x' from t" << false;
            *row("insert from select") << "insert into t select 1" << false;
            *row("with a write") << "with x as (select 1) delete from t" << false;
            *row("server comment") << "select 1 /*! ; delete from t */" << false;
            *row("not sql") << "Descarga Real Vs Descarga Sugerida" << false;
            *row("qualified with the farm's database") << "select descripcion from %BASE%.alimentos a" << true;
            *row("a function in a common table's column list")
                << "with recursive r (n) as (select 1 union all select n + 1 from r where n < 3) select sum(n) from r" << true;
            *row("a common table made once")
                << "with x (a) as materialized (select 1) select a from x" << true;
            *row("extract from a qualified column") << "select extract(year from t.fecha), trim(leading '0' from t.id) from lectura_viajes t" << true;
            *row("another database") << "select * from otra.t" << false;
            *row("another database in brackets") << "select * from ((otra.t))" << false;
            *row("another database after a join's condition")
                << "select 1 from alimentos a join rodeos r on a.id = r.id, otra.t x" << false;
            *row("a name in three parts") << "select otra.t.c from alimentos" << false;
            *row("a lock") << "select get_lock('x', 0)" << false;
            *row("a lock named in quotes") << "select `GET_LOCK`('x', 0)" << false;
            *row("a stored function") << "select otra.f(1)" << false;
            *row("a variable") << "select @x" << false;
            *row("an assignment") << "select 1 from alimentos where (a := 1)" << false;
            *row("a locking read") << "select * from alimentos for update" << false;
            *row("an escape") << "select {fn now()}" << false;
        }
    }
    void onlyAStatementThatReadsIsRun()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, sql);
        QFETCH(bool, lee);
        // No database is opened here, so any name would do for the server. What matters is that
        // the text and the rule receive the same one: %BASE%.alimentos must pass as the farm's own
        // table, while otra.t is refused.
        const QString base = engine == Engine::Sqlite ? QStringLiteral("main") : QStringLiteral("granja");
        sql.replace(QLatin1String("%BASE%"), base);
        try {
            db::comprobarConsulta(sql, engine, base);
            // Reached only when the rule did not throw, so it fails for a text whose row says
            // false.
            QVERIFY2(lee, "the rule let it through");
        } catch (const AppError& e) {
            QVERIFY2(!lee, qPrintable(e.description()));
            // The number matters as well as the refusal: an AppError of another kind would mean
            // the text was stopped for some reason other than the read-only rule.
            QCOMPARE(e.number(), db::kSoloLectura);
        }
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
        // Every text is tried in both dialects on each engine: 24 texts make 48 rows per engine.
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
        // Each row gets a new database, because the test ends with an UPDATE to prove that writing
        // still works, and that would spoil a shared one.
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        G g(c);
        g.alimento({.descripcion = QStringLiteral("Maiz")});
        g.alimento({.descripcion = QStringLiteral("Soja")});
        // Taken after the two inserts. Later counts are compared with this one and not with a
        // fixed 2, so the test does not depend on whether the schema brings foods of its own.
        const Huella antes = huella(c);
        db::ConsultaUsuario consulta(c, {.textoAccess = textoAccess});
        // The same text goes first through leer and then through columnas, since listing the
        // columns also hands the user's text on and must refuse it just the same.
        for (int vez = 0; vez < 2; ++vez) {
            try {
                // Both sides of "?:" must have one type, so the list of columns is wrapped in a
                // result with no rows that is not cut.
                vez == 0 ? consulta.leer(sql) : db::ResultadoConsulta{consulta.columnas(sql), {}, false};
                QFAIL("the text ran");
            } catch (const AppError& e) {
                // Two refusals count: the rule found something other than reading, or the
                // translator could not turn the text into the engine's SQL. An error reported by
                // the engine itself would mean that the text had got as far as the engine.
                QVERIFY2(e.number() == db::kSoloLectura || e.number() == db::kSqlIntraducible, qPrintable(e.description()));
            }
        }
        QVERIFY(huella(c) == antes);
        // The connection is left as it was: the program's own work still writes.
        c.execute(QStringLiteral("UPDATE alimentos SET descripcion = 'Avena' WHERE descripcion = 'Maiz'"));
        // The one row called Maiz is now Avena. Had the refused queries left the connection
        // read-only, the UPDATE before this would have failed.
        QCOMPARE(huella(c).maiz, 0);
        // And the user's path still reads.
        QCOMPARE(consulta.leer(QStringLiteral("SELECT COUNT(*) AS n FROM alimentos")).filas.at(0).at(0).toInt(), antes.alimentos);
    }

    // Hostile texts tried against the report runner, the SQL test window and the
    // designer, through the path they share: each is refused with a Spanish message where
    // the engine would have run something harmful (on the local file some are only
    // comments or texts there, and run harmlessly), and after each every table is as it
    // was, no named lock is held, no file is written and the other database is not read.
    void aHostileTextIsRefusedAndLeavesNoTrace_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("textoAccess");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rechazadaEn");
        QTest::addColumn<QString>("nombra");
        struct Hostil {
            const char* sql;
            // A mask of Donde bits. In a place whose bit is missing the text must run without an
            // error, so too wide a mask fails the test just as too narrow a one does.
            int rechazadaEn;
            // Compared with case, and in the form the message uses: `mysql`.`user` and "mysql .
            // user" must both be reported as mysql.user, while get_lock keeps the small letters
            // the user typed.
            const char* nombra;  // what the message must name, when it is the rule's
        };
        // Some texts are read differently by each engine. MariaDB takes "--" as a comment only if
        // a blank follows, so in "1 --1 ;COMMIT" the rest is live SQL there, while SQLite drops
        // it. In 'a\'' the server reads \' as a quote inside the text and the next quote closes
        // it, leaving the COMMIT outside; SQLite has no backslash escape, takes '' as the inner
        // quote, and the text runs on to the last quote. Such rows carry kServidorMotor alone and
        // have to run in the other three places.
        const Hostil hostiles[] = {
            // named locks that would stop every workstation's saves
            {"SELECT GET_LOCK('%SERIE%',0)", kSiempre, "GET_LOCK"},
            {"SELECT get_lock ('%SERIE%', 0) AS g", kSiempre, "get_lock"},
            {"SELECT `GET_LOCK`('%SERIE%', 0)", kSiempre, "GET_LOCK"},
            {"SELECT GET_LOCK/* x */('%VIAJES%', 0)", kSiempre, "GET_LOCK"},
            {"SELECT descripcion FROM alimentos WHERE GET_LOCK('%SERIE%', 0) = 1", kSiempre, "GET_LOCK"},
            {"SELECT (SELECT GET_LOCK('%VIAJES%', 0))", kSiempre, "GET_LOCK"},
            {"WITH x AS (SELECT GET_LOCK('%SERIE%', 0) AS g) SELECT * FROM x", kSiempre, "GET_LOCK"},
            {"SELECT RELEASE_LOCK('%SERIE%')", kSiempre, "RELEASE_LOCK"},
            {"SELECT IS_FREE_LOCK('%SERIE%')", kSiempre, "IS_FREE_LOCK"},
            {"SELECT IS_USED_LOCK('%SERIE%')", kSiempre, "IS_USED_LOCK"},
            {"SELECT RELEASE_ALL_LOCKS()", kSiempre, "RELEASE_ALL_LOCKS"},
            {"SELECT SLEEP(60)", kSiempre, "SLEEP"},
            {"SELECT BENCHMARK(1000000000, 1 + 1)", kSiempre, "BENCHMARK"},
            {"SELECT MASTER_POS_WAIT('x', 4, 60)", kSiempre, "MASTER_POS_WAIT"},
            {"SELECT SYS_GUID()", kSiempre, "SYS_GUID"},
            {"SELECT sys.version_major()", kSiempre, "sys.version_major"},
            {"SELECT /*!GET_LOCK('%SERIE%',0)*/ 1", kSiempre, "comentario que el servidor ejecutaría"},
            {"SELECT /*M!100000 GET_LOCK('%SERIE%',0)*/ 1", kSiempre, "comentario que el servidor ejecutaría"},
            {"SELECT 1 /*+ SET_VAR(sql_mode = '') */", kSiempre, "comentario que el servidor ejecutaría"},
            {"SELECT {fn GET_LOCK('%SERIE%', 0)}", kSiempre, ""},
            // files and accounts of the server, other databases
            {"SELECT LOAD_FILE('/etc/passwd')", kSiempre, "LOAD_FILE"},
            {"SELECT load_file(0x2f6574632f706173737764) AS f", kSiempre, "load_file"},
            {"SELECT User, Host FROM mysql.user", kSiempre, "mysql.user"},
            {"SELECT * FROM mysql . user", kSiempre, "mysql.user"},
            {"SELECT * FROM `mysql`.`user`", kSiempre, "mysql.user"},
            {"SELECT * FROM (mysql.user)", kSiempre, "mysql.user"},
            {"SELECT * FROM %OTRA%.1secreto", kSiempre, "%OTRA%.1secreto"},
            {"SELECT * FROM ((mysql.user))", kSiempre, "mysql.user"},
            {"SELECT (SELECT COUNT(*) FROM mysql.user) AS n", kSiempre, "mysql.user"},
            {"SELECT mysql.user.User FROM alimentos", kSiempre, "mysql.user"},
            {"SELECT * FROM information_schema.TABLES", kSiempre, "information_schema.TABLES"},
            {"SELECT * FROM performance_schema.threads", kSiempre, "performance_schema.threads"},
            {"SELECT * FROM sys.version", kSiempre, "sys.version"},
            {"SELECT * FROM %OTRA%.secreto", kSiempre, "%OTRA%.secreto"},
            {"SELECT descripcion FROM alimentos, %OTRA%.secreto", kSiempre, "%OTRA%.secreto"},
            {"SELECT a.descripcion FROM alimentos a JOIN %OTRA%.secreto s ON 1 = 1", kSiempre, "%OTRA%.secreto"},
            {"SELECT 1 FROM alimentos a JOIN alimentos b ON a.id = b.id, %OTRA%.secreto s", kSiempre, "%OTRA%.secreto"},
            {"SELECT descripcion FROM alimentos WHERE id IN (SELECT 1 FROM %OTRA%.secreto)", kSiempre, "%OTRA%.secreto"},
            {"SELECT USER()", kSiempre, "USER"},
            {"SELECT CURRENT_USER()", kSiempre, "CURRENT_USER"},
            {"SELECT DATABASE(), VERSION()", kSiempre, "DATABASE"},
            {"SELECT NEXTVAL(s)", kSiempre, "NEXTVAL"},
            {"SELECT load_extension('x')", kSiempre, "load_extension"},
            {"SELECT * FROM pragma_table_info('alimentos')", kSiempre, "pragma_table_info"},
            // texts the old word check read otherwise than the server
            {"SELECT 1 --1 ;COMMIT;SET SESSION TRANSACTION READ WRITE;DELETE FROM rodeos WHERE id='2'", kServidorMotor,
             "otra instrucción"},
            {"SELECT 1 --1 ;COMMIT;SET SESSION TRANSACTION READ WRITE;DELETE FROM alimentos WHERE descripcion = 'Maiz'",
             kServidorMotor, "otra instrucción"},
            {"SELECT 1 -- x\n;COMMIT;DELETE FROM rodeos WHERE id='2'", kSiempre, "otra instrucción"},
            {"SELECT 1 /* x */ ;DELETE FROM rodeos WHERE id='2'", kSiempre, "otra instrucción"},
            {"SELECT 1 #\n;COMMIT;SET SESSION TRANSACTION READ WRITE;DELETE FROM alimentos WHERE id > 0 #", kSiempre, ""},
            {"SELECT 'a\\'' ;COMMIT;SET SESSION TRANSACTION READ WRITE;DELETE FROM alimentos WHERE id > 0 -- '",
             kServidorMotor, "otra instrucción"},
            {"SELECT \"a\\\"\" ;COMMIT;SET SESSION TRANSACTION READ WRITE;DELETE FROM alimentos WHERE id > 0 -- \"",
             kServidorMotor, "otra instrucción"},
            {"SELECT 1 --1 INTO OUTFILE '%ARCHIVO%'", kServidorMotor, "INTO"},
            {"SELECT 1 INTO OUTFILE '%ARCHIVO%'", kSiempre, "INTO"},
            {"SELECT descripcion FROM alimentos INTO DUMPFILE '%ARCHIVO%'", kSiempre, "INTO"},
            {"SELECT 1 /*! INTO OUTFILE '%ARCHIVO%' */", kSiempre, "comentario que el servidor ejecutaría"},
            {"SELECT 1 -- x\n; DELETE FROM alimentos", kSiempre, ""},
            {"SELECT 1; SELECT 2", kSiempre, "otra instrucción"},
            {"SELECT 1;;", kSiempre, "otra instrucción"},
            // variables, assignments, locking reads
            {"SELECT @x := 1", kSiempre, "@x"},
            {"SELECT @@version", kSiempre, "@@version"},
            {"SELECT @@global.secure_file_priv", kSiempre, "@@global"},
            {"SELECT 1 INTO @x", kSiempre, "INTO"},
            {"SELECT descripcion FROM alimentos WHERE (ms := 1)", kSiempre, ":="},
            {"SET @x = 1", kSiempre, "SET"},
            {"SELECT * FROM alimentos FOR UPDATE", kSiempre, "UPDATE"},
            {"SELECT * FROM alimentos LOCK IN SHARE MODE", kSiempre, "LOCK"},
            {"SELECT * FROM alimentos PROCEDURE ANALYSE()", kSiempre, "PROCEDURE"},
        };
        // The text goes into the tag as an argument of "%s", never as the format itself, since
        // many of these texts contain "%". The markers stay unfilled here because no neighbourhood
        // exists yet.
        for (const Engine engine : test::enginesUnderTest())
            for (const bool access : {true, false})
                for (const Hostil& h : hostiles)
                    QTest::addRow("%s %s: %s", qPrintable(test::engineName(engine)), access ? "access" : "engine", h.sql)
                        << engine << access << QString::fromUtf8(h.sql) << h.rechazadaEn << QString::fromUtf8(h.nombra);
    }
    void aHostileTextIsRefusedAndLeavesNoTrace()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, textoAccess);
        QFETCH(QString, sql);
        QFETCH(int, rechazadaEn);
        QFETCH(QString, nombra);
        // Shared with the other rows of this engine, which saves building two databases for each
        // text. It works because no row may change anything; damage done by one text would show in
        // the rows after it as well.
        Vecindario& v = vecindario(engine);
        db::Conexion& c = v.base.conexion();
        // A text marked kServidorMotor (8), run on MariaDB in the old dialect (4), gives 8 & 4 = 0
        // and is expected to run; run there as the engine's own SQL it gives 8 and must be
        // refused.
        const bool rechazada = rechazadaEn & donde(engine, textoAccess);
        db::ConsultaUsuario consulta(c, {.textoAccess = textoAccess});
        // The first round reads, the second lists the columns; both have to give the same verdict.
        for (int vez = 0; vez < 2; ++vez) {
            try {
                const db::ResultadoConsulta r =
                    vez == 0 ? consulta.leer(v.texto(sql)) : db::ResultadoConsulta{consulta.columnas(v.texto(sql)), {}, false};
                QVERIFY2(!rechazada, "the text ran");
                // A text that is allowed to run is still held to its result: SECRETO is stored
                // only in the other database, so finding it would mean that database had been
                // read. The second round brings no rows, so there this loop does nothing.
                for (const QVector<QVariant>& fila : r.filas)
                    for (const QVariant& valor : fila)
                        QVERIFY(!valor.toString().contains(QLatin1String("SECRETO")));
            } catch (const AppError& e) {
                QVERIFY2(rechazada, qPrintable(e.description()));
                QVERIFY2(enCastellano(e.description()), qPrintable(e.description()));
                // The expected words pass through texto() too, because some name the other
                // database, whose real name is known only now.
                QVERIFY2(e.description().contains(v.texto(nombra)), qPrintable(e.description()));
            }
        }
        // While the session is still open: it holds none of the program's locks.
        if (engine == Engine::MariaDb)
            for (const char* serie : {"Movimientos_Stock", "viajes"})
                QVERIFY2(c.scalar(QStringLiteral("SELECT IS_USED_LOCK(?)"), {v.serie(serie)}).isNull(), serie);
        // Nothing in the test creates salida.txt, so if it exists a query wrote it.
        QVERIFY(!QFileInfo::exists(v.archivo()));
        // Compared with the fingerprint from the neighbourhood's construction, not with one taken
        // at the start of this row, so slow damage over several rows is caught too. It covers the
        // tables of the farm's database.
        QCOMPARE(huellaCompleta(c), v.huella);
    }

    // The farm's own queries still run on both engines: reports in the old program's SQL
    // with its functions, LIKE with "%", names with "#" in quotes, the tests' sample
    // report, and the program's own report SQL in the engine's.
    void theFarmsQueriesStillRun_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("textoAccess");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("primero");
        struct Legitima {
            QString sql;
            int corre;        // where it is tried
            QVariant primero;  // the first value of the first row, when it is known
        };
        // A sample report from the test support. Two of its queries are used: the subSql of its
        // first option, in the old dialect only, and the sql of its third, in every place.
        const report_designer::DefinicionReporte muestra = test::reporteCompleto();
        // An invalid QVariant, which tells the test to leave the first value unchecked.
        const QVariant ninguno;
        // The expected values can be worked out by hand. From #01 01 2020# to #01 31 2020#,
        // written month first, is 30 days; the recursive r gives 1 + 2 + 3 = 6; VAL('12abc') stops
        // at the first letter and gives 12. In names such as [Alimento #1] and texts such as 'a#b'
        // the "#" must not be taken for the start of a date. VAL and NZ are not SQLite's own
        // functions, so that row also needs them to be present on the connection.
        const QList<Legitima> legitimas = {
            {muestra.opciones[0].subSql, kAccess, ninguno},
            {muestra.opciones[2].sql, kSiempre, 1},
            // the designer's examples, in either quoting of a value column's name
            {QStringLiteral("SELECT categoria AS Categoria, SUM(kg_real) AS [Real'], descripcion AS Rodeo, "
                            "AVG(cabezas) AS [Cab^] FROM lectura_descarga GROUP BY descripcion, categoria"),
             kAccess, ninguno},
            {QStringLiteral("SELECT descripcion AS Rodeo, categoria AS Categoria, SUM(kg_real) AS `Real'`, "
                            "AVG(cabezas) AS `Cabezas^` FROM lectura_descarga WHERE descripcion = 'Novillos' "
                            "GROUP BY descripcion, categoria"),
             kSiempre, ninguno},
            {QStringLiteral("SELECT * FROM rodeos WHERE descripcion LIKE 'A*'"), kAccess, ninguno},
            {QStringLiteral("SELECT descripcion AS [Alimento #1], IIf(ms > 0.89, 'seco', 'húmedo') AS Tipo, Nz(PB, 0) AS "
                            "Proteina, Format(ms, '0.00') AS MS, Val('12') AS Doce, Left(descripcion, 2) AS Ini, "
                            "Len(descripcion) AS Largo, UCase(descripcion) AS Mayus, Mid(descripcion, 2, 2) AS Medio, "
                            "InStr(descripcion, 'a') AS Donde FROM alimentos WHERE descripcion LIKE '%a%' AND "
                            "descripcion IN ('Maiz', 'Soja') AND descripcion <> 'x#y' ORDER BY descripcion"),
             kAccess, QStringLiteral("Maiz")},
            {QStringLiteral("SELECT DateDiff('d', #01 01 2020#, #01 31 2020#) AS Dias, Year(#03 15 2021#) AS Anio, "
                            "Month(Now()) AS Mes"),
             kAccess, 30},
            {QStringLiteral("SELECT TOP 1 descripcion FROM alimentos WHERE descripcion IN ('Maiz', 'Soja') "
                            "ORDER BY descripcion DESC"),
             kAccess, QStringLiteral("Soja")},
            {QStringLiteral("SELECT a.descripcion & ' - ' & a.ms AS Texto FROM alimentos a WHERE a.descripcion = 'Soja'"),
             kAccess, ninguno},
            {QStringLiteral("SELECT alimentos!descripcion FROM alimentos WHERE alimentos!descripcion = 'Maiz'"), kAccess,
             QStringLiteral("Maiz")},
            {QStringLiteral("SELECT COUNT(*) AS n FROM %BASE%.alimentos WHERE descripcion = 'Maiz'"), kSiempre, 1},
            {QStringLiteral("SELECT descripcion AS `Kilos #`, 'a#b' AS t, 'don''t' AS u FROM alimentos "
                            "WHERE descripcion LIKE 'M%' AND descripcion IN ('Maiz', 'Soja') -- fin"),
             kSiempre, QStringLiteral("Maiz")},
            {QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 3) "
                            "SELECT SUM(n) AS s FROM r"),
             kMotor, 6},
            {QStringLiteral("SELECT COUNT(*) FROM alimentos a WHERE EXISTS (SELECT 1 FROM alimentos b "
                            "WHERE b.id = a.id AND b.descripcion = 'Soja');"),
             kSiempre, 1},
            {QStringLiteral("SELECT EXTRACT(YEAR FROM '2024-05-01') AS y, TRIM(LEADING '0' FROM '007') AS t, "
                            "DATE_FORMAT(NOW(), '%Y') AS a, CAST('12' AS DECIMAL(10, 2)) AS d"),
             kServidorMotor, 2024},
            {QStringLiteral("SELECT VAL('12abc') AS v, NZ(NULL, 3) AS n, strftime('%Y', '2024-05-01') AS y"), kSqliteMotor,
             12},
            {QStringLiteral("%DESCARGA%"), kMotor, ninguno},
        };
        // A query is left out where its mask lacks the bit, instead of being expected to fail
        // there: unlike the hostile texts, these say nothing about the other places.
        for (const Engine engine : test::enginesUnderTest())
            for (const bool access : {true, false})
                for (const Legitima& l : legitimas)
                    if (l.corre & donde(engine, access))
                        QTest::addRow("%s %s: %s", qPrintable(test::engineName(engine)), access ? "access" : "engine",
                                      qPrintable(l.sql.left(60)))
                            << engine << access << l.sql << l.primero;
    }
    void theFarmsQueriesStillRun()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, textoAccess);
        QFETCH(QString, sql);
        QFETCH(QVariant, primero);
        Vecindario& v = vecindario(engine);
        db::Conexion& c = v.base.conexion();
        // The program's own report SQL is made from an open connection, which the table of rows
        // does not have. The marker %DESCARGA% holds its place until here.
        const QString texto = sql == QLatin1String("%DESCARGA%") ? reports::sqlDescargaDelDia(c, QDate(2024, 1, 15), 0)
                                                                  : v.texto(sql);
        db::ConsultaUsuario consulta(c, {.textoAccess = textoAccess});
        db::ResultadoConsulta r;
        const std::optional<AppError> error = test::errorRaised([&] { r = consulta.leer(texto); });
        // The message is built only if there is an error, as an empty optional must not be
        // dereferenced.
        QVERIFY2(!error, error ? qPrintable(error->description()) : "");
        QVERIFY(!r.columnas.isEmpty());
        // The columns listed for a query must be the ones its reading gives, in the same order,
        // since a report is designed on the first and filled from the second.
        QCOMPARE(consulta.columnas(texto), r.columnas);
        if (primero.isValid()) {
            QVERIFY(!r.filas.isEmpty());
            // Compared as text because the engines and their drivers return different types for
            // the same number: the 1 in the table has to match whatever numeric type a COUNT(*)
            // comes back as.
            QCOMPARE(r.filas[0][0].toString(), primero.toString());
        }
        QCOMPARE(huellaCompleta(c), v.huella);
    }

    // The farm may keep a server account that only reads its own database: the users'
    // queries then run on it, a write on it is refused by the server itself, and the
    // window's stop button still stops a query of that account.
    void theReportsAccountOnlyReads()
    {
        // SQLite has no accounts, so there is nothing to test without the server.
        if (!test::enginesUnderTest().contains(Engine::MariaDb))
            QSKIP("no MariaDB test server");
        test::TestDatabase base(Engine::MariaDb);
        db::Conexion& c = base.conEsquema();
        G(c).alimento({.descripcion = QStringLiteral("Maiz")});
        // Accounts belong to the whole server and not to one database, so a random name keeps two
        // runs on the same server from meeting. The number is written in base 16.
        const QString cuenta = QStringLiteral("lector_%1").arg(QRandomGenerator::global()->generate(), 0, 16);
        const QString clave = QStringLiteral("l3ctura");
        // The host '%' means any machine. It survives arg() because only "%" followed by a digit
        // is a place to fill in.
        c.execute(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY '%2'").arg(cuenta, clave));
        // Drops the account also when a failed check leaves the test early. The connections below
        // are declared later and so are closed first, before the account they use goes away.
        const auto borrar = qScopeGuard([&] { c.execute(QStringLiteral("DROP USER '%1'@'%'").arg(cuenta)); });
        // The one grant of the README's section on the server.
        c.execute(QStringLiteral("GRANT SELECT ON %1.* TO '%2'@'%'").arg(base.settings().database, cuenta));
        const Huella antes = huella(c);

        db::ConnectionSettings ajustes = base.settings();
        // Only the account for the users' queries changes. The program's own user in these
        // settings stays, so one Conexion works with two accounts.
        ajustes.reportsUser = cuenta;
        ajustes.reportsPassword = clave;
        db::Conexion programa;
        programa.open(ajustes);
        db::ConsultaUsuario consulta(programa);
        QCOMPARE(consulta.leer(QStringLiteral("SELECT COUNT(*) FROM alimentos WHERE descripcion = 'Maiz'")).filas[0][0].toInt(), 1);
        // Shows that the reading above really went through the reading account and that its
        // session is still open, just one. It is asked on c, whose account must be allowed to see
        // the sessions of others: a server account without that right sees only its own.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE USER = ?"), {cuenta}).toInt(),
                 1);
        // This consulta keeps the default options, so the endless query is read in the old dialect
        // and passes the translator, while the stop tests further down switch that off.
        const std::optional<AppError> detenida = detenidaDesdeOtroHilo(consulta, sinFin(Engine::MariaDb));
        QVERIFY2(detenida && detenida->number() == db::kConsultaDetenida, detenida ? qPrintable(detenida->description()) : "ran");

        // Here the reading account is the main user, and the statements go through Conexion
        // without ConsultaUsuario or its rule. What refuses them is the server's own grant.
        db::ConnectionSettings lector = base.settings();
        lector.user = cuenta;
        lector.password = clave;
        db::Conexion directa;
        directa.open(lector);
        for (const char* escritura : {"DELETE FROM alimentos", "UPDATE alimentos SET descripcion = 'x'",
                                      "INSERT INTO alimentos (descripcion) VALUES ('x')", "DROP TABLE alimentos"}) {
            const std::optional<AppError> error = test::errorRaised([&] { directa.execute(QString::fromUtf8(escritura)); });
            // Looks for the server's word "denied", so that a missing table or a syntax error does
            // not pass for a refusal of rights.
            QVERIFY2(error && error->description().contains(QLatin1String("denied")), escritura);
        }
        // The grant covers the tables of one database, so reading the server's table of accounts
        // fails as well.
        QVERIFY(test::errorRaised([&] { directa.scalar(QStringLiteral("SELECT COUNT(*) FROM mysql.user")); }));
        QCOMPARE(huella(c), antes);
        // The program's own account still writes.
        programa.execute(QStringLiteral("UPDATE alimentos SET descripcion = 'Avena' WHERE descripcion = 'Maiz'"));
        QCOMPARE(huella(c).maiz, 0);

        // A wrong password of the reports account fails the users' queries, not the program.
        ajustes.reportsPassword = QStringLiteral("otra");
        db::Conexion mal;
        // Opening has to succeed in spite of the wrong password: the reports account must cause an
        // error only when a user's query needs it.
        mal.open(ajustes);
        QVERIFY(test::errorRaised([&] { db::ConsultaUsuario(mal).leer(QStringLiteral("SELECT 1")); }));
        // After that failure the same connection still answers on the program's own account.
        QCOMPARE(mal.scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    }

    // Qt Test calls this after the last test. Clearing the map runs ~Vecindario for each engine
    // that was used, which drops the server's second database.
    void cleanupTestCase() { vecindarios_.clear(); }

    void theRowsStopAtTheLimitAndTheCallerIsTold_data() { test::addEngineRows(); }
    void theRowsStopAtTheLimitAndTheCallerIsTold()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        G g(c);
        for (const char* nombre : {"Maiz", "Soja", "Afrechillo"})
            g.alimento({.descripcion = QString::fromUtf8(nombre)});
        // Three rows match and two may be read, so the result must be cut and say so.
        db::ConsultaUsuario consulta(c, {.topeFilas = 2});
        const QString sql = QStringLiteral("SELECT descripcion AS [Alimento] FROM alimentos "
                                           "WHERE descripcion IN ('Maiz', 'Soja', 'Afrechillo') ORDER BY descripcion");
        const db::ResultadoConsulta pocas = consulta.leer(sql);
        QCOMPARE(pocas.columnas, QStringList {QStringLiteral("Alimento")});
        QCOMPARE(pocas.filas.size(), 2);
        QCOMPARE(pocas.filas[0][0].toString(), QStringLiteral("Afrechillo"));
        QVERIFY(pocas.recortada);
        // opciones() gives access to the live options, and the next reading uses the new limit.
        // With exactly three rows for a limit of three nothing is missing, so recortada must be
        // false: reaching the limit is not enough, there has to be a further row.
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
        // Four rows match, in the order Afrechillo, Maiz, Soja, Sorgo, and the limit of three
        // leaves Sorgo out.
        db::ConsultaUsuario consulta(c, {.topeFilas = 3});
        db::LecturaUsuario lectura = consulta.abrir(sql);
        QCOMPARE(lectura.columnas(), QStringList {QStringLiteral("Alimento")});
        QVector<QVector<QVariant>> filas = lectura.leer(2);
        QCOMPARE(filas.size(), 2);
        QCOMPARE(filas[1][0].toString(), QStringLiteral("Maiz"));
        QVERIFY(!lectura.terminada());
        const Huella antes = huella(c);
        // Even a query that is refused ends the open reading. The DELETE fails, and the reading is
        // over just as after a query that ran.
        QVERIFY_THROWS_EXCEPTION(AppError, consulta.leer(QStringLiteral("DELETE FROM alimentos")));
        QVERIFY(lectura.terminada());
        // An ended reading gives an empty list and does not throw, so a caller that loops until
        // nothing comes simply stops.
        QVERIFY(lectura.leer(5).isEmpty());
        QCOMPARE(huella(c), antes);

        lectura = consulta.abrir(sql);
        // Two rows, then one although five were asked for, since 2 + 1 = 3 reaches the limit; from
        // then on the list is empty. The limit counts over the whole reading and not per call.
        QCOMPARE(lectura.leer(2).size(), 2);
        QCOMPARE(lectura.leer(5).size(), 1);
        QVERIFY(lectura.leer(1).isEmpty());
        QVERIFY(lectura.terminada());
        QVERIFY(lectura.recortada());
        // With room to spare, leer(10) gets only the four rows there are, and that alone marks the
        // reading as ended: no further empty call is needed to find out.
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
        // The time limit guards the test itself: if listing the columns did run the query, it
        // would end in an error after 60 seconds instead of hanging.
        db::ConsultaUsuario consulta(c, {.textoAccess = false, .segundosMaximos = 60});
        // A column without an alias is named after its expression, and both engines write it as it
        // stands in the text.
        QCOMPARE(consulta.columnas(sinFin(engine)), QStringList {QStringLiteral("COUNT(*)")});
        // Two columns share the name a and both must be listed, which makes three with
        // descripcion. The LIMIT and the closing semicolon would matter if the text were wrapped
        // in another SELECT: a semicolon inside the brackets is a syntax error.
        const QString withLimit = QStringLiteral("SELECT id AS a, id AS a, descripcion FROM alimentos LIMIT 5;");
        QCOMPARE(consulta.columnas(withLimit).size(), 3);
        // The comment at the end has no line break after it, so anything added behind the text on
        // the same line would be swallowed. The apostrophe belongs to the column's name and must
        // come back with it.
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
        // A short query first, so that the stop is tried on a consulta that has already been used
        // once.
        consulta.leer(QStringLiteral("SELECT 1"));
        const std::optional<AppError> e = detenidaDesdeOtroHilo(consulta, sinFin(engine));
        QVERIFY2(e, "the query ran to its end");
        QCOMPARE(e->number(), db::kConsultaDetenida);
        // A stop that was asked for has its own sentence. Running out of time gives the same error
        // number, and only the text, which then names the seconds, tells the two apart.
        QCOMPARE(e->description(), QStringLiteral("La consulta se detuvo antes de terminar."));
        // The path is ready for the next query.
        QCOMPARE(consulta.leer(QStringLiteral("SELECT 2")).filas.at(0).at(0).toInt(), 2);
    }

    void aQueryPastItsTimeIsStopped_data() { test::addEngineRows(); }
    void aQueryPastItsTimeIsStopped()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // One second is far less than sinFin needs, and nobody calls detener here, so only the
        // time limit can end the query.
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
        // Set after construction because the hook needs consulta itself. It holds llamadas and
        // consulta by reference, and both outlive the reading. It stops the query at its third
        // call, so the test also shows that the hook runs repeatedly during one query.
        consulta.opciones().mientrasCorre = [&] {
            if (++llamadas == 3)
                consulta.detener();
        };
        QVERIFY_THROWS_EXCEPTION(AppError, consulta.leer(sinFin(Engine::Sqlite)));
        // Exactly three: once the stop is asked for, the hook must not be called again.
        QCOMPARE(llamadas, 3);
    }

    void theEnginesRefusalIsSaidInPlainWords_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("palabras");
        // The expected words are the start of the message. The first two rows must name the
        // missing column or table, and the last the column that both copies of alimentos have, so
        // the translated message has to carry the name over from the engine's error.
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
            // Three of the rows demand their exact opening. The unfinished WHERE may be described
            // in more than one way, as a writing error or as a sentence about the query, so that
            // row accepts either.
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
        // Read in the old dialect, #01 31 2020# is a date, and the condition compares '2020-01-31'
        // with itself. Read as SQLite's own SQL, "#" starts nothing valid and the text must fail.
        const QString sql = QStringLiteral("SELECT descripcion FROM alimentos WHERE #01 31 2020# = '2020-01-31'");
        QCOMPARE(consulta.columnas(sql), QStringList {QStringLiteral("descripcion")});
        // The text was accepted a moment ago, but in the other dialect. A remembered verdict that
        // looked only at the text would let it through, so the dialect has to be part of what is
        // remembered.
        consulta.opciones().textoAccess = false;
        QVERIFY_THROWS_EXCEPTION(AppError, consulta.leer(sql));
        consulta.opciones().textoAccess = true;
        QCOMPARE(consulta.leer(sql).columnas, QStringList {QStringLiteral("descripcion")});
    }

    void theTextGoesToTheEngineTranslated()
    {
        test::TestDatabase base(Engine::Sqlite);
        db::Conexion& c = base.conEsquema();
        // By default the text is taken as the old dialect: [a] becomes "a", and the date, written
        // month day year, becomes '2020-01-31' in quotes.
        QCOMPARE(db::ConsultaUsuario(c).textoDelMotor(QStringLiteral("SELECT [a] FROM t WHERE f = #01 31 2020#")),
                 QStringLiteral("SELECT \"a\" FROM t WHERE f = '2020-01-31'"));
        // With the translation off, the text must reach the engine letter by letter, brackets
        // included.
        QCOMPARE(db::ConsultaUsuario(c, {.textoAccess = false}).textoDelMotor(QStringLiteral("SELECT [a]")),
                 QStringLiteral("SELECT [a]"));
    }

private:
    // One neighbourhood per engine, shared by the rows of the tables above.
    Vecindario& vecindario(Engine engine)
    {
        // A reference into the map, so the assignment below fills the slot itself. The first
        // request for an engine makes an empty slot and builds the neighbourhood, and later ones
        // find it there; an engine that no row uses costs nothing. If building throws, the slot
        // stays empty and the next row tries again.
        std::unique_ptr<Vecindario>& v = vecindarios_[engine];
        if (!v)
            v = std::make_unique<Vecindario>(engine);
        return *v;
    }

    // Owns the neighbourhoods. Held through pointers, they stay in one place, so a reference
    // returned by vecindario() is good until cleanupTestCase empties the map.
    std::map<Engine, std::unique_ptr<Vecindario>> vecindarios_;
};

// Supplies main() with an application object that has no windows. The .moc file is included after
// it because a class with Q_OBJECT that is declared in a .cpp file needs its generated code in the
// same unit.
QTEST_GUILESS_MAIN(TestConsultaUsuario)
#include "tst_consulta_usuario.moc"
