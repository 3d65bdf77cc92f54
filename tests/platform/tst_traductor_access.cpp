/*
 * Gives the old program's SQL to the current engines and checks that the answers are the old
 * engine's. There are two routes: traducirAccess, whose result the test runs itself, and
 * ConsultaUsuario, which takes the old text and returns rows and column names. The value tests
 * fill a database with llenar and compare the last value of the first row. The refusal tests
 * expect an AppError numbered kSqlIntraducible whose description names the culprit. Covering
 * another construct usually takes one more data row.
 */
#include <QTest>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/ConsultaUsuario.h"
#include "platform/db/TraductorAccess.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

namespace {

// Three rows whose values every case below reads.
void llenar(db::Conexion& c)
{
    // SQLite has no date type, so there the days are kept as text; written year first, they sort
    // and compare in date order. The server gets real DATE and DATETIME columns, and a translated
    // date has to match either.
    const bool local = c.engine() == Engine::Sqlite;
    // activo is an integer because the old engine's True is -1 and its False 0. nulo is NULL in
    // rows 1 and 2, for the Nz, & and + cases.
    c.execute(QStringLiteral("CREATE TABLE prueba (id INTEGER, nombre VARCHAR(50), kilos DOUBLE, fecha %1, hora %2, "
                             "activo INTEGER, nulo VARCHAR(10))")
                  .arg(local ? QStringLiteral("TEXT") : QStringLiteral("DATE"),
                       local ? QStringLiteral("TEXT") : QStringLiteral("DATETIME")));
    // The expected values hang on these rows: kilos add up to 1234.56 + 50 + 80.5 = 1365.06, two
    // days fall in January, and two names begin with 'Ma'. After a change here, go over the cases
    // again.
    c.execute(QStringLiteral("INSERT INTO prueba VALUES (1, 'Maiz', 1234.56, '2020-01-31', '2020-01-31 10:30:00', -1, NULL)"));
    c.execute(QStringLiteral("INSERT INTO prueba VALUES (2, 'Malta', 50, '2020-01-05', '2020-01-05 07:05:09', 0, NULL)"));
    c.execute(QStringLiteral("INSERT INTO prueba VALUES (3, 'Soja', 80.5, '2020-02-10', '2020-02-10 23:59:00', -1, 'x')"));
}

// A case: its name, a text of the old program's SQL, the old engine's value in the last
// column of its first row.
using Caso = std::tuple<const char*, const char*, QVariant>;

// The columns "engine", "access" and "valor", a row per engine under test and case.
void filasPorMotor(const QList<Caso>& casos)
{
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<QString>("access");
    QTest::addColumn<QVariant>("valor");
    // The engine's name opens the row's name, so a failure tells which engine answered wrongly.
    for (const Engine engine : test::enginesUnderTest())
        for (const auto& [name, sql, valor] : casos)
            QTest::addRow("%s: %s", qPrintable(test::engineName(engine)), name) << engine << QString::fromUtf8(sql) << valor;
}

// `got`, read from the engine's SQL `sql`, is the old engine's `valor`.
void compararConElViejo(const QVariant& got, const QVariant& valor, const QString& sql)
{
    if (valor.typeId() == QMetaType::QString)
        QVERIFY2(got.toString() == valor.toString(), qPrintable(sql + QStringLiteral(" → ") + got.toString()));
    else
        QVERIFY2(qAbs(got.toDouble() - valor.toDouble()) < 1e-9 && !got.isNull(),
                 qPrintable(sql + QStringLiteral(" → ") + got.toString()));
}

}  // namespace

// A slot whose name ends in _data fills the rows for the slot it is named after, which then runs
// once per row. The class has no fields, so nothing passes from one row to the next.
class TestTraductorAccess : public QObject {
    Q_OBJECT
private slots:
    // Each text of the old program's SQL, translated for the engine and run there, gives
    // the old engine's value in the last column of its first row.
    void everyConstructGivesTheOldValueOnBothEngines_data()
    {
        // Dates are read month first, or day first when the first number cannot be a month:
        // #31/01/2020# is 31 January. DateDiff with an interval counts boundaries crossed, not
        // time elapsed: 10:59 to 11:01 is 1 hour, and 31 December to 1 January is 1 year. 'w'
        // counts full weeks, so 14 days give 2, while 'ww' gives 1 from Saturday 4 to Sunday 5
        // January. With two arguments it is the server's function, first day minus second. In
        // Format, MM after HH means minutes: 07:05 gives 0705.
        filasPorMotor({
            {"date with blanks", "SELECT COUNT(*) FROM prueba WHERE fecha = #01 31 2020#", 1},
            {"date with slashes", "SELECT COUNT(*) FROM prueba WHERE fecha = #1/31/2020#", 1},
            {"date year first", "SELECT COUNT(*) FROM prueba WHERE fecha = #2020-01-31#", 1},
            {"date day first when it cannot be a month", "SELECT COUNT(*) FROM prueba WHERE fecha = #31/01/2020#", 1},
            {"date range", "SELECT COUNT(*) FROM prueba WHERE fecha BETWEEN #01 01 2020# AND #01 31 2020#", 2},
            {"date and time", "SELECT COUNT(*) FROM prueba WHERE hora = #01/31/2020 10:30:00#", 1},
            {"date and time pm", "SELECT COUNT(*) FROM prueba WHERE hora = #02/10/2020 11:59 PM#", 1},
            {"datediff days", "SELECT datediff('d', #01 01 2020#, #01 31 2020#)", 30},
            {"datediff of a column", "SELECT DateDiff(\"d\", fecha, #02 10 2020#) FROM prueba WHERE id = 1", 10},
            {"datediff days ignore time", "SELECT DateDiff('d', hora, #02 01 2020 00:01#) FROM prueba WHERE id = 1", 1},
            {"datediff years", "SELECT DateDiff('yyyy', #12 31 2019#, #01 01 2020#)", 1},
            {"datediff months", "SELECT DateDiff('m', #01 31 2020#, #02 01 2020#)", 1},
            {"datediff quarters", "SELECT DateDiff('q', #03 31 2020#, #04 01 2020#)", 1},
            {"datediff weeks", "SELECT DateDiff('w', #01 01 2020#, #01 15 2020#)", 2},
            {"datediff calendar weeks", "SELECT DateDiff('ww', #01 04 2020#, #01 05 2020#)", 1},
            {"datediff hours", "SELECT DateDiff('h', #01 01 2020 10:59#, #01 01 2020 11:01#)", 1},
            {"datediff minutes", "SELECT DateDiff('n', #01 01 2020 10:59#, #01 01 2020 11:01#)", 2},
            {"datediff seconds", "SELECT DateDiff('s', #01 01 2020 10:59#, #01 01 2020 11:01#)", 120},
            {"datediff backwards", "SELECT DateDiff('d', #01 31 2020#, #01 01 2020#)", -30},
            {"server's datediff", "SELECT datediff(#01 31 2020#, #01 01 2020#)", 30},
            {"iif", "SELECT IIf(kilos > 100, 'mucho', 'poco') FROM prueba WHERE id = 1", QStringLiteral("mucho")},
            {"iif nested", "SELECT IIF(kilos > 1000, IIF(id = 1, 'a', 'b'), 'c') FROM prueba WHERE id = 1", QStringLiteral("a")},
            {"val", "SELECT VAL('12.5 kg')", 12.5},
            {"val of a column", "SELECT SUM(VAL(nombre)) FROM prueba", 0},
            {"nz with a value", "SELECT Nz(nulo, 5) FROM prueba WHERE id = 1", 5},
            {"nz alone", "SELECT Nz(nulo) FROM prueba WHERE id = 1", QString()},
            {"nz keeps a value", "SELECT Nz(nulo, 'y') FROM prueba WHERE id = 3", QStringLiteral("x")},
            {"ampersand", "SELECT nombre & '-' & id FROM prueba WHERE id = 1", QStringLiteral("Maiz-1")},
            {"ampersand with null", "SELECT 'a' & nulo & 'b' FROM prueba WHERE id = 1", QStringLiteral("ab")},
            {"ampersand below plus", "SELECT 'x' & 1 + 2", QStringLiteral("x3")},
            {"ampersand in a condition", "SELECT COUNT(*) FROM prueba WHERE nombre & '!' = 'Soja!'", 1},
            {"true", "SELECT COUNT(*) FROM prueba WHERE activo = True", 2},
            {"false", "SELECT COUNT(*) FROM prueba WHERE activo = false", 1},
            {"bracketed names", "SELECT [kilos] AS [Real'] FROM [prueba] WHERE [id] = 2", 50},
            {"like star", "SELECT COUNT(*) FROM prueba WHERE nombre LIKE 'Ma*'", 2},
            {"like question mark", "SELECT COUNT(*) FROM prueba WHERE nombre LIKE 'Ma?z'", 1},
            {"like joined", "SELECT COUNT(*) FROM prueba WHERE nombre LIKE '*' & 'lt' & '*'", 1},
            {"like percent kept", "SELECT COUNT(*) FROM prueba WHERE nombre LIKE '%'", 3},
            {"like marks in brackets as themselves", "SELECT COUNT(*) FROM prueba WHERE 'a#[*?' LIKE 'a[#][[][*][?]'", 3},
            {"like a bracketed mark is no wildcard", "SELECT COUNT(*) FROM prueba WHERE 'ab' LIKE 'a[*]'", 0},
            {"format thousands", "SELECT Format(kilos, '#,##0') FROM prueba WHERE id = 1", 1235},
            {"format decimals", "SELECT Format(kilos, '#,##0.00') FROM prueba WHERE id = 3", 80.5},
            {"format percent", "SELECT Format(0.123, '0.0%')", QStringLiteral("12.3%")},
            {"format standard", "SELECT Format(kilos, 'Standard') FROM prueba WHERE id = 1", 1234.56},
            {"format server decimals", "SELECT format(kilos, 1) FROM prueba WHERE id = 1", 1234.6},
            {"format date", "SELECT Format(fecha, 'dd/mm/yyyy') FROM prueba WHERE id = 1", QStringLiteral("31/01/2020")},
            {"format short date", "SELECT Format(fecha, 'Short Date') FROM prueba WHERE id = 2", QStringLiteral("05/01/2020")},
            {"format date unpadded", "SELECT Format(fecha, 'd/m/yy') FROM prueba WHERE id = 2", QStringLiteral("5/1/20")},
            {"format time", "SELECT Format(hora, 'HHMM') FROM prueba WHERE id = 2", QStringLiteral("0705")},
            {"format time with seconds", "SELECT Format(hora, 'hh:nn:ss') FROM prueba WHERE id = 2", QStringLiteral("07:05:09")},
            {"format year", "SELECT Format(fecha, 'yyyy') FROM prueba WHERE id = 3", QStringLiteral("2020")},
            {"top", "SELECT TOP 1 id FROM prueba ORDER BY id DESC", 3},
            {"top in a subquery", "SELECT (SELECT TOP 1 nombre FROM prueba ORDER BY kilos) FROM prueba WHERE id = 1",
             QStringLiteral("Malta")},
            {"distinctrow", "SELECT DISTINCTROW COUNT(*) FROM prueba", 3},
            {"year", "SELECT Year(fecha) FROM prueba WHERE id = 1", 2020},
            {"month and day", "SELECT Month(fecha) * 100 + Day(fecha) FROM prueba WHERE id = 3", 210},
            {"hour and minute", "SELECT Hour(hora) * 100 + Minute(hora) FROM prueba WHERE id = 1", 1030},
            {"joins in brackets",
             "SELECT COUNT(*) FROM (prueba AS a INNER JOIN prueba AS b ON a.id = b.id) INNER JOIN prueba AS c "
             "ON c.id = a.id WHERE a.nulo Is Null And Not b.activo = 0",
             1},
            {"mod", "SELECT 7 Mod 3", 1},
            {"int", "SELECT Int(-2.5)", -3},
            {"int positive", "SELECT Int(2.5)", 2},
            {"clng", "SELECT CLng(2.6)", 3},
            {"cdbl", "SELECT CDbl('2.5')", 2.5},
            {"cstr", "SELECT CStr(12) & 'a'", QStringLiteral("12a")},
            {"ucase", "SELECT UCase(nombre) FROM prueba WHERE id = 1", QStringLiteral("MAIZ")},
            {"lcase", "SELECT LCase(nombre) FROM prueba WHERE id = 1", QStringLiteral("maiz")},
            {"len", "SELECT Len(nombre) FROM prueba WHERE id = 2", 5},
            {"left", "SELECT Left('abcdef', 2)", QStringLiteral("ab")},
            {"right", "SELECT Right('abcdef', 2)", QStringLiteral("ef")},
            {"mid", "SELECT Mid('abcdef', 2, 3)", QStringLiteral("bcd")},
            {"instr from a position", "SELECT InStr(3, 'abcabc', 'b')", 5},
            {"instr", "SELECT InStr('abcabc', 'c')", 3},
            {"isnull", "SELECT IsNull(nulo) FROM prueba WHERE id = 1", -1},
            {"double quoted text", "SELECT \"a'b\"", QStringLiteral("a'b")},
            {"backslash", "SELECT 'C:\\x'", QStringLiteral("C:\\x")},
            {"table bang field", "SELECT prueba!nombre FROM prueba WHERE id = 1", QStringLiteral("Maiz")},
            {"texts untouched", "SELECT '#01 01 2020# & [x] True *'", QStringLiteral("#01 01 2020# & [x] True *")},
            {"comments untouched", "SELECT 'x' -- & #no es fecha# True\n", QStringLiteral("x")},
            {"block comment", "SELECT /* [a] & #b# */ 'y'", QStringLiteral("y")},
            {"alias used again",
             "SELECT kilos AS [Real'], kilos / 2 AS [Prescripto'], ([Real'] - [Prescripto']) AS [Diferencia'] "
             "FROM prueba WHERE id = 2",
             25},
            {"alias of an aggregate",
             "SELECT Format(SUM(kilos), '0') AS [Total'], [Total'] * 2 AS [Doble'] FROM prueba WHERE id < 3", 2570},
        });
    }
    void everyConstructGivesTheOldValueOnBothEngines()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, access);
        QFETCH(QVariant, valor);
        // Built anew for each row, as llenar's CREATE TABLE would fail where prueba already
        // existed.
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        llenar(c);
        // Translated without ConsultaUsuario, so rounding of halves and case in comparisons stay
        // as the engine has them. Cases that turn on those belong in the next test.
        const QString sql = db::traducirAccess(access, c.dialect());
        db::Recordset rows;
        // An error from the engine becomes a failure of this row that shows the translated SQL,
        // instead of an exception that leaves the test.
        try {
            rows = c.query(sql);
        } catch (const AppError& e) {
            QFAIL(qPrintable(sql + QStringLiteral(" → ") + e.description()));
        }
        QVERIFY2(rows.RecordCount() >= 1, qPrintable(sql));
        // Reading the last column lets a text define aliases and then use them. With id = 2, Real'
        // is 50 and Prescripto' 25, so Diferencia' is 25. For Total', 1234.56 + 50 = 1284.56 is
        // formatted as 1285, and Doble' is 2570.
        compararConElViejo(rows.at(0, rows.fieldCount() - 1), valor, sql);
    }

    // Where the engines' own answer differs from the old engine's (rounding, Val, "+" on
    // texts, case in comparisons), a report's text run through the user's path still gives
    // the old engine's value, on both engines.
    void theUsersTextGivesTheOldAnswerWhereTheEnginesDiffer_data()
    {
        // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 50 / 100 = 0.5 gives 0,
        // while -2.51 is past the half and gives -3. Val skips blanks and stops at the unit, so '
        // - 1 2.5 kg' is -12.5. + joins two texts but adds '1' + 2, and it binds tighter than &:
        // with id = 2, 'a' & 2 + 3 * id is 'a' & 8. SUM(kilos) + COUNT(*) is 1365.06 + 3.
        filasPorMotor({
            {"cint half to even down", "SELECT CInt(2.5)", 2},
            {"cint half to even up", "SELECT CInt(3.5)", 4},
            {"clng negative half", "SELECT CLng(-2.5)", -2},
            {"clng negative half up", "SELECT CLng(-3.5)", -4},
            {"cint past the half", "SELECT CInt(-2.51)", -3},
            {"cint of a column's half", "SELECT CInt(kilos / 100) FROM prueba WHERE id = 2", 0},
            {"val with blanks inside", "SELECT Val(' 1 2 ')", 12},
            {"val with blanks, sign and unit", "SELECT Val(' - 1 2.5 kg')", -12.5},
            {"plus joins two texts", "SELECT 'ab' + 'cd'", QStringLiteral("abcd")},
            {"plus joins a text column", "SELECT nombre + '!' FROM prueba WHERE id = 1", QStringLiteral("Maiz!")},
            {"plus joins a chain", "SELECT nombre + ' ' + UCase(nombre) FROM prueba WHERE id = 2",
             QStringLiteral("Malta MALTA")},
            {"plus join in brackets", "SELECT ('a' + nombre) & 1 FROM prueba WHERE id = 3", QStringLiteral("aSoja1")},
            {"plus join with a null is null", "SELECT IsNull(nombre + nulo) FROM prueba WHERE id = 1", -1},
            {"plus adds numbers", "SELECT kilos + id FROM prueba WHERE id = 2", 52},
            {"plus adds a numeric text", "SELECT '1' + 2", 3},
            {"plus adds below a product", "SELECT 'a' & 2 + 3 * id FROM prueba WHERE id = 2", QStringLiteral("a8")},
            {"plus adds sums", "SELECT SUM(kilos) + COUNT(*) FROM prueba", 1368.06},
            {"plus adds what nz gives", "SELECT Nz(kilos, 0) + Nz(id, 0) FROM prueba WHERE id = 3", 83.5},
            {"equal without case", "SELECT COUNT(*) FROM prueba WHERE nombre = 'MAIZ'", 1},
            {"different without case", "SELECT COUNT(*) FROM prueba WHERE nombre <> 'maiz'", 2},
            {"less without case", "SELECT COUNT(*) FROM prueba WHERE nombre < 'MALTA'", 1},
            {"two columns without case", "SELECT COUNT(*) FROM prueba a, prueba b WHERE UCase(a.nombre) = b.nombre", 3},
            {"joined text without case", "SELECT COUNT(*) FROM prueba WHERE nombre & '!' = 'SOJA!'", 1},
            {"numbers compare as numbers", "SELECT COUNT(*) FROM prueba WHERE kilos = 50 AND id <> 1", 1},
            {"like without case", "SELECT COUNT(*) FROM prueba WHERE nombre LIKE 'MA*'", 2},
            {"in without case", "SELECT COUNT(*) FROM prueba WHERE nombre IN ('MAIZ', 'soja')", 2},
            {"not in without case", "SELECT COUNT(*) FROM prueba WHERE nombre NOT IN ('MAIZ')", 2},
            {"in of numbers", "SELECT COUNT(*) FROM prueba WHERE id IN (1, 3)", 2},
            {"between without case", "SELECT COUNT(*) FROM prueba WHERE nombre BETWEEN 'MA' AND 'MB'", 2},
            {"not between without case", "SELECT COUNT(*) FROM prueba WHERE nombre NOT BETWEEN 'MA' AND 'MB'", 1},
            {"between of days", "SELECT COUNT(*) FROM prueba WHERE fecha BETWEEN '2020-01-01' AND '2020-01-31'", 2},
            {"order without case", "SELECT nombre FROM prueba ORDER BY IIf(id = 2, 'a', 'B'), id", QStringLiteral("Malta")},
            {"order without case, descending",
             "SELECT nombre FROM prueba ORDER BY id - id, IIf(id = 2, 'B', 'a') DESC, id", QStringLiteral("Malta")},
            {"group without case", "SELECT COUNT(*) FROM prueba GROUP BY IIf(id = 2, 'a', 'A')", 3},
            {"group of a column, ordered", "SELECT nombre, COUNT(*) FROM prueba GROUP BY nombre ORDER BY nombre DESC", 1},
        });
    }
    void theUsersTextGivesTheOldAnswerWhereTheEnginesDiffer()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, access);
        QFETCH(QVariant, valor);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        llenar(c);
        db::ConsultaUsuario consulta(c);
        db::ResultadoConsulta r;
        try {
            // Takes the old text as it stands and both translates and runs it, where the test
            // above does the two steps itself.
            r = consulta.leer(access);
        } catch (const AppError& e) {
            // Shows the old text, since leer can refuse it before there is any SQL for the engine.
            QFAIL(qPrintable(access + QStringLiteral(" → ") + e.description()));
        }
        // Wanted only for the messages: the engine's SQL helps tell a wrong translation from a
        // wrong answer to a right one.
        const QString sql = consulta.textoDelMotor(access);
        QVERIFY2(!r.filas.isEmpty(), qPrintable(sql));
        // The order cases turn on which row comes first. Malta's key is 'a' and the others' is
        // 'B': by character code 'B' (66) precedes 'a' (97) and Maiz would lead, while without
        // case Malta does. In the descending case the letters are swapped, and id - id is 0 in
        // each row, which leaves the choice to the second key. The group case gives 3 only if 'a'
        // and 'A' fall together.
        compararConElViejo(r.filas[0].last(), valor, sql);
    }

    // A "+" whose answer on the engines would differ from the old engine's is refused by
    // name on the user's path, before anything runs.
    void aPlusThatWouldAnswerOtherwiseIsRefused_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("access");
        // These are sums whose sides are not known to be two texts or two numbers: a text that is
        // no number beside a number, a day, an IIf that may give either kind, or columns of a
        // subquery, which no table declares. '1' + 2 is not among them, because a number can be
        // read from the text, and the test above expects 3.
        const QList<std::pair<const char*, const char*>> casos = {
            {"text column and number", "SELECT nombre + 1 FROM prueba"},
            {"text and number", "SELECT 'ab' + 1"},
            {"number and text column", "SELECT id + nulo FROM prueba"},
            {"date column", "SELECT fecha + 1 FROM prueba"},
            {"date", "SELECT #01 31 2020# + 1"},
            {"kinds unknown", "SELECT IIf(id = 1, nombre, id) + nulo FROM prueba"},
            {"columns of no table", "SELECT s.a + s.b FROM (SELECT 1 AS a, 2 AS b) s"},
        };
        // Limited to the engines under test because ConsultaUsuario works on a connection.
        for (const Engine engine : test::enginesUnderTest())
            for (const auto& [name, sql] : casos)
                QTest::addRow("%s: %s", qPrintable(test::engineName(engine)), name) << engine << QString::fromUtf8(sql);
    }
    void aPlusThatWouldAnswerOtherwiseIsRefused()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, access);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        // With the table in place, a refusal cannot be put down to a missing one.
        llenar(c);
        db::ConsultaUsuario consulta(c);
        try {
            consulta.leer(access);
            QFAIL(qPrintable(QStringLiteral("run: ") + consulta.textoDelMotor(access)));
        } catch (const AppError& e) {
            // The number tells a refusal by the translator from an error raised by the engine,
            // which also arrives as an AppError.
            QCOMPARE(e.number(), db::kSqlIntraducible);
            QVERIFY2(e.description().contains(QLatin1String("el operador +")), qPrintable(e.description()));
        }
    }

    // A day compared with a column of days keeps to the column's index on the local file:
    // no collation is asked for where case changes nothing.
    void aDayComparedKeepsTheColumnsIndex_data()
    {
        QTest::addColumn<QString>("access");
        // A day can reach the comparison as a # date or as a quoted text, with >= and <=, = or
        // BETWEEN; each form has to leave the index usable.
        QTest::newRow("a range of days") << "SELECT id FROM prueba WHERE fecha >= #01 01 2020# AND fecha <= #01 31 2020#";
        QTest::newRow("a day as a text") << "SELECT id FROM prueba WHERE fecha = '2020-01-31'";
        QTest::newRow("days between") << "SELECT id FROM prueba WHERE fecha BETWEEN '2020-01-01' AND '2020-01-31'";
    }
    void aDayComparedKeepsTheColumnsIndex()
    {
        QFETCH(QString, access);
        // SQLite alone, where days are text. It uses an index for a text comparison only when both
        // have the same collation, and prueba_fecha has the default one, so a comparison made to
        // ignore case would read the whole table.
        test::TestDatabase base(Engine::Sqlite);
        db::Conexion& c = base.conexion();
        llenar(c);
        c.execute(QStringLiteral("CREATE INDEX prueba_fecha ON prueba (fecha)"));
        const QString sql = db::ConsultaUsuario(c).textoDelMotor(access);
        // EXPLAIN QUERY PLAN returns the steps SQLite would take instead of the rows. The SQL
        // explained is what the user's path makes of the old text.
        const db::Recordset plan = c.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        QStringList pasos;
        for (int i = 0; i < plan.RecordCount(); ++i)
            pasos << plan.at(i, plan.fieldCount() - 1).toString();
        // A step that goes through the index names it; a plain scan names only the table.
        QVERIFY2(pasos.join(u' ').contains(QLatin1String("INDEX prueba_fecha")), qPrintable(sql + QStringLiteral(" → ") + pasos.join(u' ')));
    }

    // The columns keep the names the old program gave them, marks included.
    void columnNamesAreTheAliasesAsWritten_data() { test::addEngineRows(); }
    void columnNamesAreTheAliasesAsWritten()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        llenar(c);
        // The marks ', ^ and ~ could not stand in a name without brackets. Kilos differs only in
        // its capital from the column it is computed from, and the capital has to survive.
        const QString access = QStringLiteral("SELECT nombre AS [Alimento], kilos AS [Real'], id AS [Cargas^], "
                                              "activo AS [id~], Format(kilos, '#,##0') AS Kilos FROM prueba");
        const QStringList esperadas = {QStringLiteral("Alimento"), QStringLiteral("Real'"), QStringLiteral("Cargas^"),
                                       QStringLiteral("id~"), QStringLiteral("Kilos")};
        db::ConsultaUsuario consulta(c);
        // The names are asked for twice, from columnas alone and with the rows from leer; both
        // must give the same list, in the order of the SELECT.
        QCOMPARE(consulta.columnas(access), esperadas);
        const db::ResultadoConsulta r = consulta.leer(access);
        QCOMPARE(r.columnas, esperadas);
        QCOMPARE(r.filas.size(), 3);
    }

    // A construct without a translation is refused by name; nothing is run.
    void whatCannotBeTranslatedIsRefusedByName_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("nombra");
        // The third text must appear in the description, with its case: a function in capitals
        // however it was written, a bad literal as written, or a Spanish word for what is wrong.
        // #13 45 2020# fails both ways round, as neither 13 nor 45 is a month. LIKE is refused for
        // a class or a digit mark, while the single marks in brackets used earlier, such as [*],
        // stand for themselves and pass.
        const QList<std::tuple<const char*, const char*, const char*>> casos = {
            {"dateadd", "SELECT DateAdd('d', 1, fecha) FROM prueba", "DATEADD"},
            {"first", "SELECT First(nombre) FROM prueba", "FIRST"},
            {"impossible date", "SELECT #13 45 2020#", "#13 45 2020#"},
            {"not a date", "SELECT * FROM prueba WHERE x = #hoy#", "#hoy#"},
            {"unclosed date", "SELECT #01 01 2020", "#"},
            {"power", "SELECT 2 ^ 3", "potencia"},
            {"integer division", "SELECT 7 \\ 2", "división entera"},
            {"top percent", "SELECT TOP 10 PERCENT id FROM prueba", "PERCENT"},
            {"top with union", "SELECT TOP 1 id FROM prueba UNION SELECT 2", "UNION"},
            {"like class", "SELECT * FROM prueba WHERE nombre LIKE '[a-c]*'", "LIKE"},
            {"like digit", "SELECT * FROM prueba WHERE nombre LIKE 'a#'", "LIKE"},
            {"interval", "SELECT DateDiff('x', fecha, fecha) FROM prueba", "'x'"},
            {"interval not fixed", "SELECT DateDiff(nombre, fecha, fecha) FROM prueba", "intervalo"},
            {"format pattern", "SELECT Format(fecha, 'mmm') FROM prueba", "'mmm'"},
            {"format not fixed", "SELECT Format(fecha, nombre) FROM prueba", "Format"},
            {"iif arguments", "SELECT IIf(1 = 1, 2) FROM prueba", "IIF"},
            {"crosstab", "TRANSFORM SUM(kilos) SELECT nombre FROM prueba PIVOT fecha", "TRANSFORM"},
            {"unclosed bracket", "SELECT (1 + 2 FROM prueba", "paréntesis"},
            {"extra bracket", "SELECT 1 + 2) FROM prueba", "paréntesis"},
            {"unclosed text", "SELECT 'abc FROM prueba", "texto"},
            {"unclosed name", "SELECT [abc FROM prueba", "nombre"},
            {"lone ampersand", "SELECT 'a' & FROM prueba", "&"},
        };
        // Both engines, whether or not a server is at hand: translating needs only a Dialect, not
        // a connection.
        for (const Engine engine : {Engine::Sqlite, Engine::MariaDb})
            for (const auto& [name, sql, nombra] : casos)
                QTest::addRow("%s: %s", qPrintable(test::engineName(engine)), name)
                    << engine << QString::fromUtf8(sql) << QString::fromUtf8(nombra);
    }
    void whatCannotBeTranslatedIsRefusedByName()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, access);
        QFETCH(QString, nombra);
        try {
            // No database is opened here, so the error caught below can only come from the
            // translation.
            const QString sql = db::traducirAccess(access, db::Dialect::forEngine(engine));
            QFAIL(qPrintable(QStringLiteral("translated: ") + sql));
        } catch (const AppError& e) {
            QCOMPARE(e.number(), db::kSqlIntraducible);
            QVERIFY2(e.description().contains(nombra), qPrintable(e.description()));
        }
    }

    // The server runs what a comment of the form /*! … */ holds: such a comment is
    // refused there, kept on the local file.
    void aServerCommentThatRunsIsRefused()
    {
        const QString access = QStringLiteral("SELECT 1 /*! , 2 */");
        // To SQLite this is a plain comment and the query gives one column; the server would read
        // SELECT 1 , 2 and give two. The text must therefore come back unchanged for one and raise
        // an error for the other.
        QCOMPARE(db::traducirAccess(access, db::Dialect::forEngine(Engine::Sqlite)), access);
        QVERIFY_THROWS_EXCEPTION(AppError, db::traducirAccess(access, db::Dialect::forEngine(Engine::MariaDb)));
    }

    // The engine's own SQL comes out as it went in.
    void theEnginesOwnSqlIsLeftAsItIs_data()
    {
        QTest::addColumn<QString>("sql");
        // Each text uses only what both engines already understand, including * in COUNT(*) and
        // quoted days, which the translator must not take for marks of the old SQL.
        QTest::newRow("plain") << "SELECT a.id, SUM(b.kilos) AS total FROM t a JOIN u b ON a.id = b.id GROUP BY a.id";
        QTest::newRow("dates") << "SELECT * FROM t WHERE fecha BETWEEN '2020-01-01' AND '2020-01-31' ORDER BY fecha DESC";
        QTest::newRow("functions") << "SELECT COUNT(*), MAX(x), ROUND(y, 2), COALESCE(z, 0) FROM t LIMIT 10";
        QTest::newRow("subquery") << "SELECT * FROM (SELECT id FROM t WHERE x IN (1, 2, 3)) s";
    }
    void theEnginesOwnSqlIsLeftAsItIs()
    {
        QFETCH(QString, sql);
        // The comparison is exact, so even a changed blank or capital fails.
        for (const Engine engine : {Engine::Sqlite, Engine::MariaDb})
            QCOMPARE(db::traducirAccess(sql, db::Dialect::forEngine(engine)), sql);
    }
};

// Nothing here shows a window, so the tests run without a graphical session.
QTEST_GUILESS_MAIN(TestTraductorAccess)
#include "tst_traductor_access.moc"
