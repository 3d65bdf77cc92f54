/*
 * Checks how an option's SQL becomes the text that runs. prepararConsulta cuts the author's sample
 * conditions into pieces with gaps, textoConsulta fills the gaps with the chosen values for a
 * dialect, and textoDetalle fills a drill-down query from the cells of a row. Tests that read the
 * table fill a new database through llenar and compare the names that come back; others compare
 * the text, the gaps or the error. Many expected lists are slices of kNombres, so its order and
 * the numbers llenar gives must stay in step.
 */
#include <QScopeGuard>
#include <QTest>

#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/ConsultaUsuario.h"
#include "report_designer/AlmacenReportes.h"
#include "report_runner/FiltrosReporte.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::report_runner;
using forrax::db::Engine;

namespace {

// The names a user may pick or type that must reach the database as plain data.
const QStringList kNombres = {QStringLiteral("Ana"),     QStringLiteral("O'Brien"),      QStringLiteral("x' OR '1'='1"),
                              QStringLiteral("barra\\"), QStringLiteral("%"),            QStringLiteral("dos\nlíneas"),
                              QStringLiteral("filtro1"), QStringLiteral("Bea \"la\" 2"), QStringLiteral("Lote #1"),
                              QStringLiteral("a[b]c")};

// One row per name: its kilos (10, 20, …) and a day of January 2024 (1, 2, …).
void llenar(db::Conexion& c)
{
    c.execute(QStringLiteral("CREATE TABLE pesadas (nombre VARCHAR(40), kilos DOUBLE, fecha DATE)"));
    // Index i gets i + 1 tens of kilos and day i + 1, so "over 55" starts at index 5 (60 kilos)
    // and "days 2 to 4" is indexes 1 to 3. A name inserted in the middle of kNombres moves these
    // slices.
    for (int i = 0; i < kNombres.size(); ++i)
        c.execute(QStringLiteral("INSERT INTO pesadas (nombre, kilos, fecha) VALUES (?, ?, ?)"),
                  {kNombres[i], 10.0 * (i + 1), QDate(2024, 1, i + 1).toString(Qt::ISODate)});
}

// Holds bare pointers and owns nothing: the texts must live until opcion has copied them into
// QStrings.
struct Filtro {
    const char* tipo;
    const char* reemplazo;
};

// Builds an option as if it had been stored, its filters taking the slots from 0 in the order
// given and the names "Filtro 1", "Filtro 2" and so on, which later checks expect. The query for a
// filter's list is left empty; a test that needs one sets it afterwards.
report_designer::OpcionReporte opcion(const QString& sql, const QList<Filtro>& filtros, const QString& subSql = {})
{
    report_designer::OpcionReporte o;
    o.guardada = true;
    o.sql = sql;
    o.subSql = subSql;
    for (int n = 0; n < filtros.size(); ++n)
        o.filtros[std::size_t(n)] = {QStringLiteral("Filtro %1").arg(n + 1), QString::fromUtf8(filtros[n].tipo),
                                     QString::fromUtf8(filtros[n].reemplazo), QString()};
    return o;
}

// Runs the text through ConsultaUsuario, as a user's query, and keeps the first cell of each row
// in the order the query gives. Tests that expect several rows therefore need an ORDER BY to be
// repeatable.
QStringList primeraColumna(db::Conexion& c, const QString& sql)
{
    QStringList out;
    for (const QVector<QVariant>& fila : db::ConsultaUsuario(c).leer(sql).filas)
        out << fila.value(0).toString();
    return out;
}

// A name as a test row's tag, on one line.
QByteArray etiqueta(QString nombre)
{
    return nombre.replace(QLatin1Char('\n'), QLatin1String("\\n")).toUtf8();
}

// No name begins with Z, so if the sample condition stayed in the text the list would come back
// empty instead of matching by luck.
const QString kTodos = QStringLiteral("SELECT nombre FROM pesadas WHERE nombre LIKE 'Z*' ORDER BY kilos");

}  // namespace

class TestFiltrosReporte : public QObject {
    Q_OBJECT
private slots:
    // A picked or typed value, whatever it holds, selects the rows that hold it and only them.
    void aTextValueIsPlainData_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("filas");
        for (const Engine engine : test::enginesUnderTest()) {
            // The bytes are kept in a variable because e points into them; taking constData() from
            // the temporary would leave e dangling on the next line.
            const QByteArray nombreMotor = test::engineName(engine).toUtf8();
            const char* e = nombreMotor.constData();
            for (const QString& nombre : kNombres) {
                // The same names go through three ways of writing the sample: single quotes,
                // double quotes and no quotes. In each the value has to end up as one text
                // literal, so the expected answer is the row of that name alone.
                QTest::addRow("%s = %s", e, etiqueta(nombre).constData())
                    << engine << QStringLiteral("SELECT nombre FROM pesadas WHERE nombre = 'Ana' ORDER BY kilos")
                    << QStringLiteral("nombre = 'Ana'") << nombre << QStringList{nombre};
                QTest::addRow("%s in double quotes %s", e, etiqueta(nombre).constData())
                    << engine << QStringLiteral("SELECT nombre FROM pesadas WHERE nombre = \"Ana\" ORDER BY kilos")
                    << QStringLiteral("nombre = \"Ana\"") << nombre << QStringList{nombre};
                QTest::addRow("%s without quotes %s", e, etiqueta(nombre).constData())
                    << engine << QStringLiteral("SELECT nombre FROM pesadas WHERE kilos > 0 AND nombre = Ana ORDER BY kilos")
                    << QStringLiteral("nombre = Ana") << nombre << QStringList{nombre};
            }
            // In a pattern "#" and "[" are themselves, as any other character of the value.
            for (const QString& nombre : {kNombres[0], kNombres[1], kNombres[2], kNombres[3], kNombres[5], kNombres[8], kNombres[9]})
                QTest::addRow("%s like %s", e, etiqueta(nombre).constData())
                    << engine << kTodos << QStringLiteral("nombre LIKE 'Z*'") << nombre << QStringList{nombre};
            // With nothing chosen, or with the prompt still in the box, a LIKE filter lets the ten
            // names through. The prompt must count as no choice and not be searched for as a name.
            QTest::addRow("%s like, nothing chosen", e) << engine << kTodos << QStringLiteral("nombre LIKE 'Z*'") << QString()
                                                        << kNombres;
            QTest::addRow("%s like, the prompt", e) << engine << kTodos << QStringLiteral("nombre LIKE 'Z*'") << kSeleccione
                                                    << kNombres;
            // Under "=" an empty choice does not open the filter: the row expected is the one
            // whose name is the single character "%", since the equals sign gives that character
            // no pattern meaning.
            QTest::addRow("%s =, nothing chosen", e)
                << engine << QStringLiteral("SELECT nombre FROM pesadas WHERE nombre = 'Ana'") << QStringLiteral("nombre = 'Ana'")
                << QString() << QStringList{QStringLiteral("%")};
            // The value is the same text as a literal elsewhere in the SQL. 'x' <> ' desde ' is
            // true and filters nothing, so the empty result comes from no row being named " desde
            // ".
            QTest::addRow("%s a value holding the text's other words", e)
                << engine << QStringLiteral("SELECT nombre FROM pesadas WHERE nombre = 'Ana' AND 'x' <> ' desde ' ORDER BY kilos")
                << QStringLiteral("nombre = 'Ana'") << QStringLiteral(" desde ") << QStringList{};
        }
    }
    void aTextValueIsPlainData()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, sql);
        QFETCH(QString, condicion);
        QFETCH(QString, valor);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        llenar(c);
        // The temporary from toUtf8() lives until the end of this full expression, and opcion
        // copies the text within it. Moving the Filtro to a variable of its own would leave its
        // pointer dangling.
        const ConsultaPreparada consulta = prepararConsulta(opcion(sql, {{"Texto", condicion.toUtf8().constData()}}));
        const QString texto = textoConsulta(consulta, {{valor}, {}, {}}, c.dialect());
        QTEST(primeraColumna(c, texto), "filas");
        // Counting the table afterwards shows that the value, run as part of the query, removed or
        // added no rows.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM pesadas")).toInt(), kNombres.size());
    }

    // Text, numeric and date filters together, each row with its own value.
    void theFiltersOfAnOption_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QStringList>("filas");
        const QDate d1(2024, 1, 1);
        const QDate d31(2024, 1, 31);
        for (const Engine engine : test::enginesUnderTest()) {
            const QByteArray nombreMotor = test::engineName(engine).toUtf8();
            const char* e = nombreMotor.constData();
            QTest::addRow("%s nothing chosen", e) << engine << QStringList{} << d1 << d31 << kNombres;
            // Values go by position among the filters that are not dates: the first is for the
            // name, the second for "kilos > 100", the third for "kilos >= 7". The date filter in
            // between takes no position, and an empty entry means nothing chosen.
            QTest::addRow("%s kilos over 55", e) << engine << QStringList{{}, QStringLiteral("55")} << d1 << d31
                                                 << kNombres.mid(5);
            // 55,5 has to be read as 55.5, which lets 60 and up through. Dropping the comma would
            // make it 555, and no row weighs that much.
            QTest::addRow("%s kilos over 55,5 typed with a comma", e)
                << engine << QStringList{{}, QStringLiteral("55,5")} << d1 << d31 << kNombres.mid(5);
            // 60 itself is in the answer, which tells ">=" from ">": with the plain comparison the
            // list would start at 70, index 6.
            QTest::addRow("%s kilos at least 60", e) << engine << QStringList{{}, {}, QStringLiteral("60")} << d1 << d31
                                                     << kNombres.mid(5);
            QTest::addRow("%s days 2 to 4", e) << engine << QStringList{} << QDate(2024, 1, 2) << QDate(2024, 1, 4)
                                               << kNombres.mid(1, 3);
            // This name is at index 2, so its day is January 3, outside the range of days 1 and 2.
            // The empty answer shows that the conditions are still joined by AND, and that the OR
            // inside the name stayed text.
            QTest::addRow("%s a name and its days", e) << engine << QStringList{QStringLiteral("x' OR '1'='1")}
                                                       << QDate(2024, 1, 1) << QDate(2024, 1, 2) << QStringList{};
            // The name "filtro1" could be taken for a mark of the next filter if values were put
            // in one after another over the same text. It has 70 kilos, so it passes "over 5" and
            // must come back unchanged.
            QTest::addRow("%s a value naming the next filter", e)
                << engine << QStringList{QStringLiteral("filtro1"), QStringLiteral("5")} << d1 << d31
                << QStringList{QStringLiteral("filtro1")};
        }
    }
    void theFiltersOfAnOption()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, valores);
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        llenar(c);
        const ConsultaPreparada consulta = prepararConsulta(
            opcion(QStringLiteral("SELECT nombre FROM pesadas WHERE nombre LIKE 'A*' AND kilos > 100 AND kilos >= 7 "
                                  "AND fecha BETWEEN #01 01 2020# AND #01 31 2020# ORDER BY kilos"),
                   {{"Texto", "nombre LIKE 'A*'"}, {"Numerico", "kilos > 100"}, {"Fecha", "fecha BETWEEN #01 01 2020# AND #01 31 2020#"},
                    {"Numerico", "kilos >= 7"}}));
        // Four filters go in and three come out: the date one is kept apart, with its name in
        // fechas as the caption of the range.
        QCOMPARE(consulta.filtros.size(), 3u);
        QCOMPARE(consulta.fechas, QStringLiteral("Filtro 3"));
        QTEST(primeraColumna(c, textoConsulta(consulta, {valores, desde, hasta}, c.dialect())), "filas");
    }

    // A report as the designer stores it: its columns are learned with nothing chosen (a
    // numeric filter then compares with 0), and its rows follow the chosen values.
    void aStoredReport()
    {
        for (const Engine engine : test::enginesUnderTest()) {
            test::TestDatabase base(engine);
            db::Conexion& c = base.conEsquema();
            llenar(c);
            report_designer::DefinicionReporte d;
            d.nombre = QStringLiteral("Pesadas");
            d.opciones[0] = opcion(QStringLiteral("SELECT nombre AS Rodeo, SUM(kilos) AS [Kilos'] FROM pesadas "
                                                  "WHERE kilos > 100 AND nombre LIKE 'A*' GROUP BY nombre ORDER BY nombre"),
                                   {{"Numerico", "kilos > 100"}, {"Texto", "nombre LIKE 'A*'"}});
            // The query for the filter's list has to survive both the store and prepararConsulta;
            // the compare below looks for it in the first filter.
            d.opciones[0].filtros[0].sql = QStringLiteral("SELECT kilos FROM pesadas");
            const std::optional<report_designer::DefinicionReporte> leida =
                report_designer::leerReporte(c, report_designer::guardarComoNuevo(c, d));
            QVERIFY(leida);
            const ConsultaPreparada consulta = prepararConsulta(leida->opciones[0]);
            QCOMPARE(consulta.filtros,
                     (std::vector<FiltroDeReporte>{{QStringLiteral("Filtro 1"), TipoFiltro::Numerico, QStringLiteral("SELECT kilos FROM pesadas")},
                                                   {QStringLiteral("Filtro 2"), TipoFiltro::Texto, QString()}}));
            db::ConsultaUsuario usuario(c);
            // An empty set of values must still give a query that runs, as the columns are read
            // from it. The mark after Kilos is part of the column's name and comes back with it.
            QCOMPARE(usuario.columnas(textoConsulta(consulta, {}, c.dialect())), (QStringList{"Rodeo", "Kilos'"}));
            // The names differ, so grouping by name keeps ten rows, and "kilos > 0" takes none
            // away.
            QCOMPARE(usuario.leer(textoConsulta(consulta, {}, c.dialect())).filas.size(), kNombres.size());
            // O'Brien has 20 kilos: over 30 he drops out, over 10 he stays. The pair shows that
            // the two values reach their own conditions and are joined.
            QCOMPARE(primeraColumna(c, textoConsulta(consulta, {{QStringLiteral("30"), QStringLiteral("O'Brien")}, {}, {}}, c.dialect())),
                     QStringList{});
            QCOMPARE(primeraColumna(c, textoConsulta(consulta, {{QStringLiteral("10"), QStringLiteral("O'Brien")}, {}, {}}, c.dialect())),
                     QStringList{QStringLiteral("O'Brien")});
        }
    }

    // A date condition written as quoted texts takes the range in the engine's form.
    void aRangeOfQuotedDays()
    {
        for (const Engine engine : test::enginesUnderTest()) {
            test::TestDatabase base(engine);
            db::Conexion& c = base.conexion();
            llenar(c);
            const ConsultaPreparada consulta =
                prepararConsulta(opcion(QStringLiteral("SELECT nombre FROM pesadas WHERE fecha >= '2020-01-01' ORDER BY kilos"),
                                        {{"Fecha", "fecha >= '2020-01-01'"}}));
            // Only the first day is given, because the condition has a single date to replace. Day
            // 7 is index 6, so the last four names remain.
            QCOMPARE(primeraColumna(c, textoConsulta(consulta, {{}, QDate(2024, 1, 7), {}}, c.dialect())), kNombres.mid(6));
        }
    }

    // A condition over several lines is found whatever line ends the option's SQL and the
    // replacement text were written with (the old program and the cloud write CR LF, the
    // designer's boxes LF): the chosen values take its place, not the author's sample.
    void aConditionOverSeveralLines_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("finSql");
        QTest::addColumn<QString>("finReemplazo");
        for (const Engine engine : test::enginesUnderTest()) {
            const QByteArray nombreMotor = test::engineName(engine).toUtf8();
            const char* e = nombreMotor.constData();
            QTest::addRow("%s CR LF in both", e) << engine << "\r\n" << "\r\n";
            QTest::addRow("%s CR LF in the SQL, LF in the text", e) << engine << "\r\n" << "\n";
            QTest::addRow("%s LF in the SQL, CR LF in the text", e) << engine << "\n" << "\r\n";
            QTest::addRow("%s CR alone in the SQL, LF in the text", e) << engine << "\r" << "\n";
        }
    }
    void aConditionOverSeveralLines()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, finSql);
        QFETCH(QString, finReemplazo);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        llenar(c);
        const QString fechas = QStringLiteral("fecha BETWEEN #01 01 2020#%1    AND #01 31 2020#");
        const QString nombre = QStringLiteral("nombre <>%1'Ana'");
        // The same SQL is built with one line end while the replacement texts below take the
        // other, so a plain search for the condition would fail in the mixed rows.
        const QString sql = QStringLiteral("SELECT nombre%1FROM pesadas%1WHERE %2%1AND %3%1ORDER BY kilos")
                                .arg(finSql, fechas.arg(finSql), nombre.arg(finSql));
        report_designer::OpcionReporte o = opcion(sql, {});
        o.filtros[0] = {QStringLiteral("Dias"), QStringLiteral("Fecha"), fechas.arg(finReemplazo), QString()};
        o.filtros[1] = {QStringLiteral("Nombre"), QStringLiteral("Texto"), nombre.arg(finReemplazo), QString()};
        const ConsultaPreparada consulta = prepararConsulta(o);
        // Days 1 to 3 are the first three names, and leaving out O'Brien gives indexes 0 and 2.
        // Had the date sample stayed in place, the range in 2020 would match none of the rows,
        // which are of 2024.
        QCOMPARE(primeraColumna(c, textoConsulta(consulta, {{QStringLiteral("O'Brien")}, QDate(2024, 1, 1), QDate(2024, 1, 3)},
                                                 c.dialect())),
                 (QStringList{kNombres[0], kNombres[2]}));
    }

    // Only numbers go where a number goes.
    void aNumericFilterTakesOnlyNumbers_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::newRow("words") << "1 OR 1=1";
        QTest::newRow("a quote") << "5'";
        QTest::newRow("a comment") << "5 --";
        QTest::newRow("letters") << "cinco";
    }
    void aNumericFilterTakesOnlyNumbers()
    {
        QFETCH(QString, valor);
        const ConsultaPreparada consulta =
            prepararConsulta(opcion(QStringLiteral("SELECT * FROM pesadas WHERE kilos > 10"), {{"Numerico", "kilos > 10"}}));
        // Caught by hand because both the number and the text of the error are checked. No
        // database is needed: the refusal comes while the text is being made, before a query could
        // run.
        try {
            textoConsulta(consulta, {{valor}, {}, {}}, db::Dialect::forEngine(Engine::Sqlite));
            QFAIL("a value that is no number was put into the query");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), kFiltroNoNumerico);
            QCOMPARE(e.description(), QStringLiteral("El filtro Filtro 1 lleva un número: \"%1\" no lo es").arg(valor));
        }
    }

    // A number goes in as the program writes it in its locale, with either mark typed for the
    // decimal point; grouped the other locale's way it is no number, never other digits.
    void aNumberAsTheLocaleWritesIt_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("numero");  // empty: refused
        // In es_AR the point groups and the comma marks the decimals, so "1.234,5" is 1234.5; in
        // the C locale the roles are swapped. "12.5" is still accepted in es_AR, since a group of
        // one digit is no grouping.
        QTest::newRow("es_AR grouped") << "es_AR" << "1.234,5" << "1234.5";
        QTest::newRow("es_AR point typed") << "es_AR" << "12.5" << "12.5";
        QTest::newRow("es_AR the other grouping") << "es_AR" << "1,234.5" << "";
        QTest::newRow("C grouped") << "C" << "1,234.5" << "1234.5";
        QTest::newRow("C comma typed") << "C" << "12,5" << "12.5";
        QTest::newRow("C the other grouping") << "C" << "1.234,5" << "";
    }
    void aNumberAsTheLocaleWritesIt()
    {
        QFETCH(QString, locale);
        QFETCH(QString, valor);
        QFETCH(QString, numero);
        core::fijarLocalePrograma(QLocale(locale));
        // The program's locale is shared by the whole process. The guard puts it back even when a
        // failing QCOMPARE returns early, so later tests do not read numbers by this row's locale.
        const auto restaurar = qScopeGuard([] { core::fijarLocalePrograma(QLocale::system()); });
        const ConsultaPreparada consulta =
            prepararConsulta(opcion(QStringLiteral("SELECT * FROM pesadas WHERE kilos > 10"), {{"Numerico", "kilos > 10"}}));
        const ValoresElegidos valores{{valor}, {}, {}};
        if (numero.isEmpty()) {
            // The result is the index of the first filter at fault, which lets a caller find out
            // before textoConsulta throws on the same values.
            QCOMPARE(filtroNoNumerico(consulta, valores), std::optional<int>(0));
            QVERIFY_THROWS_EXCEPTION(AppError, textoConsulta(consulta, valores, db::Dialect::forEngine(Engine::Sqlite)));
            return;
        }
        QCOMPARE(filtroNoNumerico(consulta, valores), std::nullopt);
        // Compared as exact text: the number is written with a point and without grouping in both
        // locales, and a space follows it to keep it apart from whatever the author wrote next.
        QCOMPARE(textoConsulta(consulta, valores, db::Dialect::forEngine(Engine::Sqlite)),
                 QStringLiteral("SELECT * FROM pesadas WHERE kilos > ") + numero + u' ');
    }

    // How the conditions are cut, as the author's text and the gaps.
    void theGapsOfAText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QString>("texto");
        // For a quoted sample the gap lies between the quotes, which stay in the author's text;
        // the pattern or name inside is what goes.
        QTest::newRow("text") << "a WHERE rodeo like 'ABC' AND x" << "Texto" << "rodeo like 'ABC'"
                              << "a WHERE rodeo like '<0>' AND x";
        QTest::newRow("every occurrence") << "rodeo = 'A' OR rodeo = 'A'" << "Texto" << "rodeo = 'A'"
                                          << "rodeo = '<0>' OR rodeo = '<0>'";
        QTest::newRow("numeric") << "kilos > 100" << "Numerico" << "kilos > 100" << "kilos ><0>";
        // The cut comes after the whole operator. Stopping at the first "<" of "<>" or "<=" would
        // change the comparison.
        QTest::newRow("not equal stays whole") << "kilos <> 100" << "Numerico" << "kilos <> 100" << "kilos <><0>";
        QTest::newRow("at most stays whole") << "kilos <= 100" << "Numerico" << "kilos <= 100" << "kilos <=<0>";
        // Without a comparison there is no place for the number, so the condition is left as
        // written and has no gap.
        QTest::newRow("numeric without comparison") << "a IN (1)" << "Numerico" << "a IN (1)" << "a IN (1)";
        QTest::newRow("between") << "f between #01 01 2020# and #01 31 2020# x" << "Fecha"
                                 << "f between #01 01 2020# and #01 31 2020#" << "f between #<desde># and #<hasta># x";
        // A condition with one date gets the first day of the range; the last day has no gap in
        // it.
        QTest::newRow("one day") << "f >= #01 01 2020#" << "Fecha" << "f >= #01 01 2020#" << "f >= #<desde>#";
        // The day count is recognised without a filter naming it, and at each place it stands.
        // With column names in place of days, as in the next row, it is left alone.
        QTest::newRow("the day count") << "select datediff('d', #01 01 2020#, #01 31 2020#) + datediff('d', #01 01 2020#, #01 31 2020#)"
                                       << "" << ""
                                       << "select datediff('d', #<desde>#, #<hasta>#) + datediff('d', #<desde>#, #<hasta>#)";
        QTest::newRow("a day count over columns") << "select datediff('d', a, b)" << "" << ""
                                                  << "select datediff('d', a, b)";
        QTest::newRow("a condition not in the text") << "select 1" << "Texto" << "x = 'y'" << "select 1";
    }
    void theGapsOfAText()
    {
        QFETCH(QString, sql);
        QFETCH(QString, tipo);
        QFETCH(QString, condicion);
        report_designer::OpcionReporte o = opcion(sql, {});
        o.filtros[0] = {QStringLiteral("F"), tipo, condicion, QString()};
        QString texto;
        // Writes the pieces back as one text, with each gap shown as a mark, so a row can state
        // the expected cut as a plain string. The last branch takes whatever is not one of the
        // three kinds tested before it.
        for (const Trozo& t : prepararConsulta(o).sql)
            texto += t.hueco == Hueco::Ninguno ? t.texto
                   : t.hueco == Hueco::Filtro  ? QStringLiteral("<%1>").arg(t.numero)
                   : t.hueco == Hueco::Desde   ? QStringLiteral("<desde>")
                                               : QStringLiteral("<hasta>");
        QTEST(texto, "texto");
    }

    // The day count takes the chosen range, on both engines, its days written either way.
    void theDayCountOfTheRange()
    {
        for (const Engine engine : test::enginesUnderTest())
            for (const QString& sql : {QStringLiteral("SELECT datediff('d', #01 01 2020#, #01 31 2020#) + 1 AS dias"),
                                      QStringLiteral("SELECT datediff('d', '2020-01-01', '2020-01-31') + 1 AS dias")}) {
                test::TestDatabase base(engine);
                db::Conexion& c = base.conexion();
                const ConsultaPreparada consulta = prepararConsulta(opcion(sql, {}));
                // February 1 to 10 is 9 days apart, plus 1 in the query makes 10. The sample dates
                // left in place would give 31. The table is not filled because the query reads
                // none.
                const QString texto = textoConsulta(consulta, {{}, QDate(2024, 2, 1), QDate(2024, 2, 10)}, c.dialect());
                // value(0) on a missing row or cell gives a default, so an empty result reads as 0
                // and fails the compare instead of reaching past the end.
                QCOMPARE(db::ConsultaUsuario(c).leer(texto).filas.value(0).value(0).toInt(), 10);
            }
    }

    // The drill-down of a row: "columna"+number takes that row's value as a literal.
    void theRowsUnderARow_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("subSql");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QStringList>("filas");
        for (const Engine engine : test::enginesUnderTest()) {
            const QByteArray nombreMotor = test::engineName(engine).toUtf8();
            const char* e = nombreMotor.constData();
            for (int i = 0; i < kNombres.size(); ++i)
                QTest::addRow("%s column 12: %s", e, etiqueta(kNombres[i]).constData())
                    << engine << QStringLiteral("SELECT nombre FROM pesadas WHERE nombre = columna12") << i
                    << QStringList{kNombres[i]};
            // The author's own quotes around the mark must not be doubled by those of the literal;
            // O'Brien is used so that the quote inside the value is tested as well.
            QTest::addRow("%s inside quotes", e) << engine << QStringLiteral("SELECT nombre FROM pesadas WHERE nombre = 'columna12'")
                                                 << 1 << QStringList{kNombres[1]};
            // The cell holds 30.0 for index 2 and is compared with a DOUBLE column, so it has to
            // go in as a number that equals the stored one.
            QTest::addRow("%s a number", e) << engine
                                            << QStringLiteral("SELECT nombre FROM pesadas WHERE kilos = columna2 ORDER BY kilos")
                                            << 2 << QStringList{kNombres[2]};
            // Text that goes on after the digits is no column mark, so "columna1x" must come
            // through whole and not become the value of column 1 followed by an x.
            QTest::addRow("%s a word that only begins so", e)
                << engine << QStringLiteral("SELECT 'columna1x' AS nombre") << 0 << QStringList{QStringLiteral("columna1x")};
        }
    }
    void theRowsUnderARow()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, subSql);
        QFETCH(int, columna);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        llenar(c);
        // A result row of thirteen columns: the name in the last, its kilos in the third.
        QVector<QVariant> fila(13, QStringLiteral("otro"));
        // Columns are numbered from 0, so columna12 is the thirteenth cell. The cell at index 1
        // holds "otro": reading the mark as columna1 and a loose 2 would not find the expected
        // name.
        fila[12] = kNombres[columna];
        fila[2] = 10.0 * (columna + 1);
        const ConsultaPreparada consulta = prepararConsulta(opcion(QStringLiteral("SELECT 1"), {}, subSql));
        QTEST(primeraColumna(c, textoDetalle(consulta, {}, fila, c.dialect())), "filas");
    }

    void aDrillDownNamingAColumnTheRowHasNot()
    {
        const ConsultaPreparada consulta = prepararConsulta(opcion(QStringLiteral("SELECT 1"), {}, QStringLiteral("SELECT columna3")));
        try {
            // The row has cells 0 and 1 alone, so columna3 points past its end. The error must
            // come before any text is returned, and it gives the number as the query writes it.
            textoDetalle(consulta, {}, {1, 2}, db::Dialect::forEngine(Engine::Sqlite));
            QFAIL("a drill-down with a column the row has not was made");
        } catch (const AppError& e) {
            QCOMPARE(e.description(), QStringLiteral("La consulta de detalle nombra la columna 3, que el reporte no tiene"));
        }
    }
};

// Runs on a core application without windows, as these tests need no GUI. The .moc include that
// follows is required because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestFiltrosReporte)
#include "tst_filtros_reporte.moc"
