/*
 * Runs reports against test databases and checks the helpers around them on plain values. An
 * option is prepared with prepararConsulta and run through a ConsultaUsuario, then read whole with
 * ejecutarReporte or in parts with LecturaReporte, whose flat rows filasDeDetalle can drill into.
 * An option with grouping rows takes the same path but gives merged rows. llenar and pesadas
 * belong together: the expected values are worked out from those four rows, so changing one means
 * changing the tests that use it. A test that needs a database makes its own, and the one that
 * changes the program's locale puts it back.
 */
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/ConsultaUsuario.h"
#include "report_designer/AlmacenReportes.h"
#include "report_runner/CargaReporte.h"
#include "report_runner/GraficoReporte.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::report_runner;
using forrax::db::Engine;
using report_designer::DefinicionReporte;

// addColumn and QFETCH need a meta-type for the optional. The macro has to stand at file level,
// outside any namespace and before the first use.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// The names are awkward to quote: an apostrophe, a backslash at the end, which escapes the closing
// quote on some engines, and a text that reads as part of a condition. Kilos per head come out
// whole: 25, 50, 10 and 10.
void llenar(db::Conexion& c)
{
    c.execute(QStringLiteral("CREATE TABLE pesadas (nombre VARCHAR(40), corral VARCHAR(10), kilos DOUBLE, cabezas DOUBLE)"));
    const QList<QVariantList> filas = {{"Ana", "A", 100.0, 4.0},
                                       {"O'Brien", "A", 300.0, 6.0},
                                       {"barra\\", "B", 50.0, 5.0},
                                       {"x' OR '1'='1", "B", 70.0, 7.0}};
    // Bound values put the names into the table exactly as they stand, so a later mismatch comes
    // from the report and not from filling the table.
    for (const QVariantList& f : filas)
        c.execute(QStringLiteral("INSERT INTO pesadas (nombre, corral, kilos, cabezas) VALUES (?, ?, ?, ?)"), f);
}

// A report with a text filter on the name, whose list comes from the table, and kilos
// summed, heads averaged and kilos per head worked out.
DefinicionReporte pesadas()
{
    DefinicionReporte d;
    d.nombre = QStringLiteral("Pesadas");
    report_designer::OpcionReporte& o = d.opciones[1];
    o.guardada = true;
    o.nombre = QStringLiteral("Por nombre");
    // KgCab is selected as 0 just to hold the place of the expression column. The condition on
    // nombre is repeated as the filter's third text, which ties the two together: with nothing
    // chosen all four names are listed, not only those with A, and with a name chosen only that
    // one.
    o.sql = QStringLiteral("SELECT corral AS Corral, nombre AS Nombre, kilos AS [Kilos'], cabezas AS [Cabezas^], "
                           "0 AS [KgCab] FROM pesadas WHERE nombre LIKE 'A*' ORDER BY corral, nombre");
    // The list is ordered by kilos, 50, 70, 100, 300, so its order differs from that of the names
    // and shows that the list's own query was run.
    o.filtros[0] = {QStringLiteral("Nombre"), QStringLiteral("Texto"), QStringLiteral("nombre LIKE 'A*'"),
                    QStringLiteral("SELECT nombre FROM pesadas ORDER BY kilos")};
    // Numbers in brackets are zero-based column places: (2)/(3) is Kilos' over Cabezas^, so Ana
    // gets 100 / 4 = 25. The 4 is the place of KgCab itself.
    o.totaliza = {{4, QStringLiteral("KgCab"), QStringLiteral("(2)/(3)")}};
    d.opciones[2].guardada = true;  // stored without a name: not offered
    d.opciones[2].sql = QStringLiteral("SELECT 1");
    return d;
}

// value(c) gives an invalid QVariant past the end of a row, so a missing cell reads as an empty
// text, just like an empty one, and does not stop the test.
QStringList columna(const ResultadoReporte& r, int c)
{
    QStringList out;
    for (const QVector<QVariant>& f : r.filas)
        out << f.value(c).toString();
    return out;
}

}  // namespace

class TestCargaReporte : public QObject {
    Q_OBJECT
private slots:
    // The options offered, the option a window opens on, and the filter rows' lists.
    void optionsAndLists()
    {
        const DefinicionReporte d = pesadas();
        const std::vector<BotonOpcion> botones = opcionesVisibles(d);
        // Option 0 is not stored and option 2 has no name, which leaves index 1. A button keeps
        // its option's index, not its place among the buttons, as the list with 0 and 2 below
        // shows.
        QCOMPARE(botones, (std::vector<BotonOpcion>{{1, QStringLiteral("Por nombre")}}));
        QCOMPARE(opcionInicial(botones, std::nullopt), std::optional<int>(1));
        QCOMPARE(opcionInicial(botones, 2), std::optional<int>(1));  // saved, but no longer offered
        QCOMPARE(opcionInicial({{0, "a"}, {2, "c"}}, 2), std::optional<int>(2));
        // With no buttons there is nothing to open on, whatever was saved.
        QCOMPARE(opcionInicial({}, 0), std::nullopt);
        // An empty list gets one entry saying so, which is also its preset text. A filled list
        // presets Seleccione..., which is not one of its entries and later counts as no choice.
        QCOMPARE(listaDeFiltro({}), (ListaFiltro{{QStringLiteral("No Existen datos")}, QStringLiteral("No Existen datos")}));
        QCOMPARE(listaDeFiltro({"a", "b"}), (ListaFiltro{{"a", "b"}, QStringLiteral("Seleccione...")}));
    }

    void theSettingsFileName_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("archivo");
        QTest::newRow("plain") << "Consumo diario" << "Consumo diario.ini";
        // Characters that can't stand in a file name are replaced one for one, so two in a row
        // give two underscores; the blank after the colon stays.
        QTest::newRow("separators") << "Kg/día: A\\B" << "Kg_día_ A_B.ini";
        // The slashes become underscores and so does the leading dot: ../../x turns into .._.._x
        // and then _._.._x, a single name with no folder part left.
        QTest::newRow("climbing out") << "../../x" << "_._.._x.ini";
        QTest::newRow("reserved") << "a*b?\"c\"<d>|e" << "a_b__c__d__e.ini";
        QTest::newRow("control") << "dos\nlíneas" << "dos_líneas.ini";
        QTest::newRow("empty") << "" << "_.ini";
        // The name can stay as it is, because the file goes into the folder Seteos_Reportes.
        QTest::newRow("the program's own settings' name") << "seteos_conexion" << "seteos_conexion.ini";
        // One dot is replaced for being first and the other for being last, so neither is left.
        QTest::newRow("parent alone") << ".." << "__.ini";
        // Only the last character is replaced. Once the blank is an underscore, the dot before it
        // is no longer at the end.
        QTest::newRow("trailing dot and blank") << "Kg. " << "Kg._.ini";
        // Windows keeps device names for itself in any letter case and with any suffix, so con.ini
        // would still mean the console. The underscore in front makes it an ordinary name;
        // Consumos, which merely starts with the same letters, needs none.
        QTest::newRow("a device") << "con" << "_con.ini";
        QTest::newRow("a device with a suffix") << "LPT1.txt" << "_LPT1.txt.ini";
        QTest::newRow("no device") << "Consumos" << "Consumos.ini";
        // The title is cut to 120 characters before the suffix is added, so the whole name has
        // 124.
        QTest::newRow("long") << QString(300, u'x') << QString(120, u'x') + ".ini";
    }
    void theSettingsFileName()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, archivo);
        QCOMPARE(archivoDeSeteos(QStringLiteral("/datos"), titulo), QStringLiteral("/datos/Seteos_Reportes/") + archivo);
    }

    // The first window of a report makes an empty file; what it saves is read back; any
    // other text chooses nothing.
    void theSettingsFile_data()
    {
        // The text must be op and an index in lower case, with or without a line end. The index
        // stops at 2, so op3 chooses nothing, and neither does OP1.
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<std::optional<int>>("opcion");
        QTest::newRow("op2") << QByteArray("op2\r\n") << std::optional<int>(2);
        QTest::newRow("op0 alone") << QByteArray("op0") << std::optional<int>(0);
        QTest::newRow("op3") << QByteArray("op3\r\n") << std::optional<int>();
        QTest::newRow("OP1") << QByteArray("OP1\r\n") << std::optional<int>();
        QTest::newRow("empty") << QByteArray() << std::optional<int>();
    }
    void theSettingsFile()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(std::optional<int>, opcion);
        QTemporaryDir dir;
        const QString ruta = archivoDeSeteos(dir.path(), QStringLiteral("R"));
        // Reading has an effect of its own: with no file yet it gives no choice and leaves an
        // empty file behind, as the next check shows.
        QCOMPARE(leerSeteos(ruta), std::nullopt);
        QVERIFY(QFile::exists(ruta));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        // Closing writes out the buffered bytes; leerSeteos opens the file by itself and could
        // otherwise find it empty.
        f.close();
        QCOMPARE(leerSeteos(ruta), opcion);
        guardarSeteos(ruta, 1);
        QCOMPARE(leerSeteos(ruta), std::optional<int>(1));
        // Saving no choice has to wipe the op1 saved just before, or the next window would open on
        // it.
        guardarSeteos(ruta, std::nullopt);
        QCOMPARE(QFile(ruta).size(), 0);
    }

    // A stored report runs end to end: its columns before it runs, its list of names, its
    // rows with the chosen name as plain data, its expression column; merged by its
    // grouping rows when it has them.
    void aStoredReportRuns()
    {
        for (const Engine engine : test::enginesUnderTest()) {
            test::TestDatabase base(engine);
            db::Conexion& c = base.conEsquema();
            llenar(c);
            // The report is stored and read back first, so the option under test has been through
            // the tables with its quotes and brackets. guardarComoNuevo gives the key that
            // leerReporte needs.
            const std::optional<DefinicionReporte> leida = report_designer::leerReporte(c, report_designer::guardarComoNuevo(c, pesadas()));
            QVERIFY(leida);
            const report_designer::OpcionReporte& o = leida->opciones[1];
            const ConsultaPreparada preparada = prepararConsulta(o);
            db::ConsultaUsuario consulta(c);
            const std::vector<ColumnaReporte> columnas = columnasDeOpcion(consulta, o, preparada, {}, c.dialect());
            QCOMPARE(captionsDeGrilla(columnas), (QStringList{"Corral", "Nombre", "Kilos'", "Cabezas^", "KgCab"}));
            // The query gives a plain 0 for this column; the expression in `totaliza` is what
            // makes it an equation.
            QCOMPARE(columnas[4].tipo, TipoColumna::Ecuacion);
            QCOMPARE(valoresDeFiltro(consulta, preparada.filtros[0].sqlOpciones),
                     (QStringList{"barra\\", "x' OR '1'='1", "Ana", "O'Brien"}));

            // kSeleccione stands for no choice, so all four names come, ordered by corral and then
            // by name.
            ResultadoReporte todo = ejecutarReporte(consulta, o, preparada, {{kSeleccione}, {}, {}}, c.dialect());
            QCOMPARE(columna(todo, 1), (QStringList{"Ana", "O'Brien", "barra\\", "x' OR '1'='1"}));
            QCOMPARE(columna(todo, 4).first().toDouble(), 25.0);
            // Pasted in as they are, O'Brien would break the statement and the OR text would make
            // the condition true for each row. Exactly one row back, with the same name, shows
            // that the value was compared as data.
            for (const QString& nombre : {QStringLiteral("O'Brien"), QStringLiteral("x' OR '1'='1"), QStringLiteral("barra\\")}) {
                const ResultadoReporte uno = ejecutarReporte(consulta, o, preparada, {{nombre}, {}, {}}, c.dialect());
                QCOMPARE(columna(uno, 1), QStringList{nombre});
            }

            report_designer::OpcionReporte agrupada = o;
            // Corral A adds 100 + 300 = 400 kilos and averages 4 and 6 heads to 5. KgCab then
            // works on those merged values, 400 / 5 = 80, and not on the rows' own 25 and 50; B
            // gives 120 / 6 = 20.
            agrupada.agrupa = {{"Corral", "agrupa"}, {"Kilos'", "Suma"}, {"Cabezas^", "Promedia"}, {"KgCab", "(2)/(3)"}};
            const ResultadoReporte porCorral =
                ejecutarReporte(consulta, agrupada, prepararConsulta(agrupada), {}, c.dialect());
            QCOMPARE(columna(porCorral, 0), (QStringList{"A", "B"}));
            QCOMPARE(columna(porCorral, 2), (QStringList{"400", "120"}));
            QCOMPARE(columna(porCorral, 3), (QStringList{"5", "6"}));
            QCOMPARE(columna(porCorral, 4), (QStringList{"80", "20"}));
        }
    }

    // A stored drill-down query gets each row's own values for its "columna" references as
    // plain data: every row of the flat listing has the other names of its corral under it.
    // Rows merged by grouping rows have none to read.
    void eachRowGetsItsDrillDownRows()
    {
        for (const Engine engine : test::enginesUnderTest()) {
            test::TestDatabase base(engine);
            db::Conexion& c = base.conEsquema();
            llenar(c);
            DefinicionReporte d = pesadas();
            // columna0 and columna1 stand for the corral and the name of the row drilled into, by
            // place in the flat listing. One is written bare and the other inside quotes, and both
            // forms have to take any text.
            d.opciones[1].subSql = QStringLiteral("SELECT nombre AS Nombre, kilos AS Kilos FROM pesadas "
                                                  "WHERE corral = columna0 AND nombre <> 'columna1' ORDER BY nombre");
            const std::optional<DefinicionReporte> leida = report_designer::leerReporte(c, report_designer::guardarComoNuevo(c, d));
            QVERIFY(leida);
            const report_designer::OpcionReporte& o = leida->opciones[1];
            const ConsultaPreparada preparada = prepararConsulta(o);
            db::ConsultaUsuario consulta(c);
            LecturaReporte lectura(consulta, o, preparada, {}, c.dialect());
            // Whether there is a drill-down is known before the first row is read.
            QVERIFY(lectura.conDetalle());
            // Asking for ten rows when there are four ends the read in one call.
            const QVector<QVector<QVariant>> filas = lectura.siguientes(10);
            QVERIFY(lectura.terminada());
            QCOMPARE(filas.size(), 4);
            const QStringList otros{"O'Brien", "Ana", "x' OR '1'='1", "barra\\"};
            const QList<double> kilos{300.0, 100.0, 70.0, 50.0};
            for (int i = 0; i < 4; ++i) {
                const QVector<QVector<QVariant>> detalle = filasDeDetalle(consulta, preparada, {}, filas[i], c.dialect());
                QCOMPARE(detalle.size(), 1);
                QCOMPARE(detalle[0].value(0).toString(), otros[i]);
                QCOMPARE(detalle[0].value(1).toDouble(), kilos[i]);
            }

            report_designer::OpcionReporte agrupada = o;
            agrupada.agrupa = {{"Corral", "agrupa"}, {"Kilos'", "Suma"}};
            // Two ways to have no drill-down: this option still has its `subSql` but merges its
            // rows, and the next one lists flat rows but has no `subSql`.
            QVERIFY(!LecturaReporte(consulta, agrupada, prepararConsulta(agrupada), {}, c.dialect()).conDetalle());
            QVERIFY(!LecturaReporte(consulta, pesadas().opciones[1], prepararConsulta(pesadas().opciones[1]), {}, c.dialect())
                         .conDetalle());
        }
    }

    // A long result is handed over in parts, the merged rows as their groups end and the
    // last one at the end; a row far down the result reads its drill-down rows as the first.
    void aLongResultComesInParts()
    {
        test::TestDatabase base(Engine::Sqlite);
        db::Conexion& c = base.conEsquema();
        c.execute(QStringLiteral("CREATE TABLE numeros (n INTEGER, centena INTEGER)"));
        // Whole-number division puts 1 to 99 in group 0, each full hundred in its own group and
        // 1000 to 1003 in group 10: eleven groups of 99, nine times 100, and 4 rows.
        c.execute(QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 1003) "
                                 "INSERT INTO numeros SELECT n, n / 100 FROM s"));
        report_designer::OpcionReporte o;
        o.sql = QStringLiteral("SELECT n AS N, centena AS Centena FROM numeros ORDER BY n");
        o.subSql = QStringLiteral("SELECT columna0 * 2 AS Doble");
        db::ConsultaUsuario consulta(c);
        LecturaReporte lectura(consulta, o, prepararConsulta(o), {}, c.dialect());
        // The number asked for is an upper limit. The first call leaves 403 of the 1003 rows, so
        // the second gets fewer than it asks for and only then is the read finished.
        QCOMPARE(lectura.siguientes(600).size(), 600);
        QVERIFY(!lectura.terminada());
        const QVector<QVector<QVariant>> resto = lectura.siguientes(600);
        QCOMPARE(resto.size(), 403);
        QVERIFY(lectura.terminada());
        QCOMPARE(resto.last().value(0).toInt(), 1003);
        // Index 100 after the first 600 rows is the row with n = 701, and its doubled value is
        // 1402.
        QCOMPARE(filasDeDetalle(consulta, prepararConsulta(o), {}, resto[100], c.dialect()),
                 (QVector<QVector<QVariant>>{{QVariant(qint64(1402))}}));

        report_designer::OpcionReporte porCentena = o;
        // Centena is named first here, but merged rows keep the query's column order, so the
        // checks below read the sum at 0 and the hundred at 1.
        porCentena.agrupa = {{"Centena", "agrupa"}, {"N", "Suma"}};
        LecturaReporte centenas(consulta, porCentena, prepararConsulta(porCentena), {}, c.dialect());
        // The limit counts rows read from the query, not merged rows handed over, which is why 250
        // gives two.
        QCOMPARE(centenas.siguientes(250).size(), 2);  // 1-99 and 100-199 ended; 200-249 goes on
        QVector<QVector<QVariant>> resta = centenas.siguientes(2000);
        // Groups 2 to 10 make nine. Group 2 was left open by the first call and is carried on
        // here, and group 10 has no following row to close it, so the end of the result must.
        QCOMPARE(resta.size(), 9);
        QCOMPARE(resta.last().value(1).toInt(), 10);
        QCOMPARE(resta.last().value(0).toDouble(), 1000.0 + 1001 + 1002 + 1003);
    }

    // The printout's title names the report, its range and the filters that chose something.
    void thePrintTitle()
    {
        QCOMPARE(tituloDeImpresion(QStringLiteral("Consumo"), std::pair{QDate(2020, 1, 1), QDate(2020, 1, 31)}, {}),
                 QStringLiteral("Consumo - Desde: 01/01/2020 Hasta: 31/01/2020"));
        // No range means no dates in the title. Seleccione... and an empty value both count as no
        // choice and leave no line, while each chosen filter gets a line of its own.
        QCOMPARE(tituloDeImpresion(QStringLiteral("Consumo"), std::nullopt,
                                   {{"Rodeo", "Seleccione..."}, {"Corral", ""}, {"Nombre", "O'Brien"}, {"Kilos", "10"}}),
                 QStringLiteral("Consumo\nNombre O'Brien\nKilos 10"));
    }

    // The day a row drills into: its "fecha" column, whatever the letter case and the form
    // the engine gives; today without such a column; an error for a value that is no day.
    void theDayOfARow_data()
    {
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QDate>("dia");
        // A fixed day, so the outcome does not depend on when the test runs. It has to equal the
        // day theDayOfARow passes as today.
        const QDate hoy(2026, 12, 17);
        QTest::newRow("a date") << QStringList{"Rodeo", "Fecha"} << QVariant(QDate(2024, 3, 5)) << QDate(2024, 3, 5);
        QTest::newRow("the server's text") << QStringList{"Rodeo", "FECHA"} << QVariant("2024-03-05 00:00:00") << QDate(2024, 3, 5);
        QTest::newRow("the program's text") << QStringList{"Rodeo", "fecha"} << QVariant("05/03/2024") << QDate(2024, 3, 5);
        // The title must match as a whole, letter case apart. Fechas is another column, so its
        // readable day is passed over and today is used.
        QTest::newRow("no fecha column") << QStringList{"Rodeo", "Fechas"} << QVariant("05/03/2024") << hoy;
        QTest::newRow("no day") << QStringList{"Rodeo", "Fecha"} << QVariant("Novillos") << QDate();
    }
    void theDayOfARow()
    {
        QFETCH(QStringList, titulos);
        QFETCH(QVariant, valor);
        QFETCH(QDate, dia);
        const QVector<QVariant> fila{QStringLiteral("Novillos"), valor};
        // An invalid `dia` marks a row that has to throw. The return keeps rows with a good day
        // from going on to the exception check, where they would fail.
        if (dia.isValid()) {
            QCOMPARE(diaDeFila(titulos, fila, QDate(2026, 12, 17)), dia);
            return;
        }
        QVERIFY_THROWS_EXCEPTION(AppError, diaDeFila(titulos, fila, QDate(2026, 12, 17)));
    }

    // A chart's places: the days of the range for a fecha column, the groups in order when
    // grouped, the runs of rows otherwise; summed, or averaged for an averaged column.
    void theChartsData()
    {
        using T = TipoColumna;
        const std::vector<ColumnaReporte> columnas{{"Fecha", "Fecha", T::Simple, false, {}},
                                                   {"Corral", "Corral", T::Simple, false, {}},
                                                   {"Kilos'", "Kilos", T::Suma, false, {}},
                                                   {"Cab^", "Cab", T::Promedio, false, {}}};
        // The last row has its day and its kilos as texts and an empty average, so cells must be
        // read by what they say and not by their type.
        const QVector<QVector<QVariant>> filas{{QDate(2024, 1, 2), "B", 10.0, 4.0},
                                               {QDate(2024, 1, 2), "A", 20.0, 6.0},
                                               {"2024-01-04", "B", core::formatoNumero(1234.5, 1), ""}};  // as the program writes it
        const QDate desde(2024, 1, 1);
        const QDate hasta(2024, 1, 4);
        // Without a grouping column the fecha column sets the places, one for each day from
        // `desde` to `hasta`, and days without rows get 0. On the second day kilos add to 10 + 20
        // = 30 and heads average to (4 + 6) / 2 = 5; on the fourth the empty heads cell gives 0.
        const DatosGrafico porDia = datosGrafico(columnas, filas, std::nullopt, {2, 3}, desde, hasta);
        QCOMPARE(porDia.etiquetas, (QStringList{"01/01/2024", "02/01/2024", "03/01/2024", "04/01/2024"}));
        QCOMPARE(porDia.dias.size(), size_t(4));
        QCOMPARE(porDia.valores[0], (QVector<double>{0, 30, 0, 1234.5}));
        QCOMPARE(porDia.valores[1], (QVector<double>{0, 5, 0, 0}));
        // Grouped by place 1. B comes first in the rows but A first on the axis, and B adds 10 +
        // 1234.5 = 1244.5. `dias` is filled only when the axis is made of days of the range.
        const DatosGrafico porCorral = datosGrafico(columnas, filas, 1, {2}, desde, hasta);
        QCOMPARE(porCorral.etiquetas, (QStringList{"A", "B"}));
        QVERIFY(porCorral.dias.empty());
        QCOMPARE(porCorral.valores[0], (QVector<double>{20, 1244.5}));
        std::vector<ColumnaReporte> sinFecha = columnas;
        // Without a fecha column a new place starts whenever the first column's value changes. N,
        // N, V, N gives three places with 1 + 2 = 3, 4 and 8; the last N is not joined to the
        // first.
        sinFecha[0] = {"Rodeo", "Rodeo", T::Simple, false, {}};
        const QVector<QVector<QVariant>> rodeos{{"N", "A", 1.0, 1.0}, {"N", "A", 2.0, 1.0}, {"V", "A", 4.0, 1.0}, {"N", "A", 8.0, 1.0}};
        const DatosGrafico tramos = datosGrafico(sinFecha, rodeos, std::nullopt, {2}, desde, hasta);
        QCOMPARE(tramos.etiquetas, (QStringList{"N", "V", "N"}));
        QCOMPARE(tramos.valores[0], (QVector<double>{3, 4, 8}));

        // Grouped by numbers, the places go by value as the grid's groups do, not as texts
        // sort; days not named fecha are named as the grid shows them.
        std::vector<ColumnaReporte> porNumero = sinFecha;
        porNumero[1] = {"Dia", "Dia", T::Simple, false, {}};
        const QVector<QVector<QVariant>> numeros{{10, QDate(2024, 1, 3), 1.0, 1.0},
                                                 {2, QDate(2023, 12, 28), 2.0, 1.0},
                                                 {10, QDate(2024, 1, 3), 4.0, 1.0}};
        // Group 10 takes the first and third rows, 1 + 4 = 5, and comes after 2, though its text
        // would sort before it.
        const DatosGrafico porValor = datosGrafico(porNumero, numeros, 0, {2}, desde, hasta);
        QCOMPARE(porValor.etiquetas, (QStringList{"2", "10"}));
        QCOMPARE(porValor.valores[0], (QVector<double>{2, 5}));
        // As texts, 03/01/2024 would come before 28/12/2023. The December day also lies outside
        // the range and is kept, since the range only sets the places of a fecha column.
        const DatosGrafico porDiaAgrupado = datosGrafico(porNumero, numeros, 1, {2}, desde, hasta);
        QCOMPARE(porDiaAgrupado.etiquetas, (QStringList{"28/12/2023", "03/01/2024"}));
        // Three rows, three changes in the first column, so nothing is joined although 10 appears
        // twice.
        const DatosGrafico tramosDeDias = datosGrafico(porNumero, numeros, std::nullopt, {2}, desde, hasta);
        QCOMPARE(tramosDeDias.etiquetas, (QStringList{"10", "2", "10"}));
    }

    // A group's point of an expression column is its TOTAL GRUPAL value, the expression
    // worked out over the group's totals: three rows at 50 % make 50, not 150.
    void theChartOfAnExpressionTakesTheGroupsTotal()
    {
        using T = TipoColumna;
        const std::vector<ColumnaReporte> columnas{{"Corral", "Corral", T::Simple, false, {}},
                                                   {"Kilos'", "Kilos", T::Suma, false, {}},
                                                   {"Meta'", "Meta", T::Suma, false, {}},
                                                   {"Pct", "Pct", T::Ecuacion, false, "(1)/(2)*100"},
                                                   {"Sin", "Sin", T::Ecuacion, false, "(1)/((2)-(2))"}};
        const QVector<QVector<QVariant>> filas{{"A", 50.0, 100.0, 50.0, QVariant()},
                                               {"A", 25.0, 50.0, 50.0, QVariant()},
                                               {"B", 30.0, 40.0, 75.0, QVariant()},
                                               {"A", 75.0, 150.0, 50.0, QVariant()}};
        const DatosGrafico datos = datosGrafico(columnas, filas, 0, {3, 4}, QDate(2024, 1, 1), QDate(2024, 1, 2));
        QCOMPARE(datos.etiquetas, (QStringList{"A", "B"}));
        // A totals 50 + 25 + 75 = 150 kilos against 100 + 50 + 150 = 300, and 150 / 300 * 100 =
        // 50. The rows of A need not be neighbours: one of them comes after B.
        QCOMPARE(datos.valores[0], (QVector<double>{50, 75}));
        // (2)-(2) is zero for any group, so this expression can't be worked out, and the chart
        // gets a 0 for each group instead of a gap.
        QCOMPARE(datos.valores[1], (QVector<double>{0, 0}));
    }

    // Numbers the engine gives reach an expression as numbers, in a locale of decimal comma
    // as in one of decimal point: a price of 1.125 $/kg times 2 kg is 2.25, never 2250; a
    // merged group's sum too.
    void engineNumbersAreNumbers_data()
    {
        // Each engine is paired with both locales. In es_AR the point separates thousands, so a
        // price that passed through text could be read as 1125.
        QTest::addColumn<db::Engine>("engine");
        QTest::addColumn<QString>("locale");
        for (const Engine engine : test::enginesUnderTest())
            for (const char* locale : {"es_AR", "C"})
                QTest::newRow(qPrintable(test::engineName(engine) + u' ' + QLatin1String(locale)))
                    << engine << QString::fromLatin1(locale);
    }
    void engineNumbersAreNumbers()
    {
        QFETCH(db::Engine, engine);
        QFETCH(QString, locale);
        core::fijarLocalePrograma(QLocale(locale));
        // A failed QCOMPARE leaves the function at once, so the locale is put back by a guard and
        // not by a last line that might never run; otherwise later tests would run in this row's
        // locale.
        const auto restaurar = qScopeGuard([] { core::fijarLocalePrograma(QLocale::system()); });
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        c.execute(QStringLiteral("CREATE TABLE precios (lote VARCHAR(10), precio DOUBLE, kilos DOUBLE, cant INTEGER)"));
        const QList<QVariantList> filas = {{"A", 1.125, 12.345, 2}, {"B", 1.5, 2.0, 1}, {"B", 1.625, 4.0, 1}};
        for (const QVariantList& f : filas)
            c.execute(QStringLiteral("INSERT INTO precios (lote, precio, kilos, cant) VALUES (?, ?, ?, ?)"), f);
        report_designer::OpcionReporte o;
        o.sql = QStringLiteral("SELECT lote AS Lote, precio AS Precio, kilos AS [Kilos'], cant AS Cant, 0 AS Importe, "
                               "0 AS Doble FROM precios ORDER BY lote, precio");
        // For lot A, Importe is 1.125 * 2 = 2.25 and Doble is 12.345 * 2 = 24.69. Three decimals
        // are used because they look like a group of thousands.
        o.totaliza = {{4, QStringLiteral("Importe"), QStringLiteral("(1)*(3)")}, {5, QStringLiteral("Doble"), QStringLiteral("(2)*2")}};
        db::ConsultaUsuario consulta(c);
        const ResultadoReporte todo = ejecutarReporte(consulta, o, prepararConsulta(o), {}, c.dialect());
        QCOMPARE(todo.filas.size(), 3);
        QCOMPARE(todo.filas[0].value(4).toDouble(), 2.25);
        QCOMPARE(todo.filas[0].value(5).toDouble(), 24.69);

        // When grouped, Doble follows its grouping row and not `totaliza`: B sums the prices 1.5 +
        // 1.625 = 3.125 and doubles them to 6.25. Columns without a grouping row still hold their
        // places, so Doble stays at 5.
        o.agrupa = {{"Lote", "agrupa"}, {"Precio", "Suma"}, {"Doble", "(1)*2"}};
        const ResultadoReporte porLote = ejecutarReporte(consulta, o, prepararConsulta(o), {}, c.dialect());
        QCOMPARE(columna(porLote, 0), (QStringList{"A", "B"}));
        QCOMPARE(porLote.filas[1].value(5).toDouble(), 6.25);
        QVERIFY(porLote.sinValor.empty());
    }

    // A row whose expression cannot be worked out (a division by zero, an empty value) is
    // listed with that cell empty, alone or in a merged group; the rows after it and the
    // group it closes are all there, and what stayed empty is counted by column.
    void aRowThatCannotBeWorkedOutIsListed_data() { test::addEngineRows(); }
    void aRowThatCannotBeWorkedOutIsListed()
    {
        QFETCH(db::Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        llenar(c);
        // Corral C gets one row with no heads value and one with zero heads, and (2)/(3) can't be
        // worked out for either. Cero is listed before Vacia because the query orders by name
        // within a corral.
        c.execute(QStringLiteral("INSERT INTO pesadas (nombre, corral, kilos, cabezas) VALUES ('Vacia', 'C', 10, NULL)"));
        c.execute(QStringLiteral("INSERT INTO pesadas (nombre, corral, kilos, cabezas) VALUES ('Cero', 'C', 10, 0)"));
        report_designer::OpcionReporte o = pesadas().opciones[1];
        db::ConsultaUsuario consulta(c);
        const ResultadoReporte r = ejecutarReporte(consulta, o, prepararConsulta(o), {}, c.dialect());
        QCOMPARE(columna(r, 1), (QStringList{"Ana", "O'Brien", "barra\\", "x' OR '1'='1", "Cero", "Vacia"}));
        QCOMPARE(columna(r, 4), (QStringList{"25", "50", "10", "10", "", ""}));
        // The two failing rows share one entry, since entries are kept by column with a count and
        // a single reason.
        QCOMPARE(r.sinValor.size(), size_t(1));
        QCOMPARE(r.sinValor[0].columna, QStringLiteral("KgCab"));
        QCOMPARE(r.sinValor[0].filas, 2);
        QVERIFY2(r.sinValor[0].motivo.contains(QStringLiteral("divide por cero")), qPrintable(r.sinValor[0].motivo));
        QCOMPARE(avisoSinValor(r.sinValor), QStringLiteral("La columna KgCab queda vacía en 2 filas: ") + r.sinValor[0].motivo);

        // (3)-(3) is zero in each group, so KgCab fails for A and B too, whose rows are all
        // complete. The sums beside it must still be right: C gives 10 + 10 = 20.
        o.agrupa = {{"Corral", "agrupa"}, {"Kilos'", "Suma"}, {"Cabezas^", "Suma"}, {"KgCab", "(2)/((3)-(3))"}};
        const ResultadoReporte porCorral = ejecutarReporte(consulta, o, prepararConsulta(o), {}, c.dialect());
        QCOMPARE(columna(porCorral, 0), (QStringList{"A", "B", "C"}));
        QCOMPARE(columna(porCorral, 2), (QStringList{"400", "120", "20"}));
        QCOMPARE(columna(porCorral, 4), (QStringList{"", "", ""}));
        QCOMPARE(porCorral.sinValor.size(), size_t(1));
        // Merged rows are counted here: three groups, not the six rows read from the table.
        QCOMPARE(porCorral.sinValor[0].filas, 3);
    }
};

QTEST_MAIN(TestCargaReporte)
#include "tst_carga_reporte.moc"
