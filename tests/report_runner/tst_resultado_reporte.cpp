/*
 * Checks the way from a report's query to what the listing shows: the title and kind of each
 * column, the merging of consecutive rows, and the message for a query that failed. The
 * table-driven tests are pairs of slots, where the _data one fills a table and Qt Test runs the
 * other once per row of it. Merging goes through agrupar, which feeds rows one by one to
 * FilasAgrupadas with cociente as its evaluator. Only the last test needs an engine: it provokes a
 * real overflow and hands the error to the same errorDeListado that the table of messages covers.
 */
#include <QRegularExpression>
#include <QTest>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/ConsultaUsuario.h"
#include "report_runner/AgrupaReporte.h"
#include "report_runner/ColumnasReporte.h"
#include "report_runner/ConsultaReporte.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::report_runner;
using forrax::db::Engine;
using Filas = QList<QVariantList>;

// Qt Test stores and fetches table columns by meta-type. The macro must stand outside any
// namespace, hence the fully qualified names.
Q_DECLARE_METATYPE(std::vector<forrax::report_designer::FilaAgrupa>)
Q_DECLARE_METATYPE(std::vector<forrax::report_runner::ColumnaReporte>)
Q_DECLARE_METATYPE(forrax::report_runner::ClaseError)

namespace {

// Stands for the expression evaluator: "(a)/(b)" over the row's values, nothing else.
QVariant cociente(int, const QString& expresion, const QVector<QVariant>& fila)
{
    // Anchored at both ends, so "(1)/(2)" captures 1 and 2 while a longer expression does not
    // match at all.
    static const QRegularExpression forma(QStringLiteral(R"(^\((\d+)\)/\((\d+)\)$)"));
    const QRegularExpressionMatch m = forma.match(expresion);
    // An unexpected expression stops the test instead of passing as some value.
    if (!m.hasMatch())
        throw AppError(5, QStringLiteral("expresión de prueba desconocida: ") + expresion);
    // The numbers are zero-based positions in the row: "(1)/(2)" over A, 30, 5 gives 6.0. A
    // position past the end reads as 0, because value() then returns an invalid QVariant.
    return fila.value(m.captured(1).toInt()).toDouble() / fila.value(m.captured(2).toInt()).toDouble();
}

// Runs a whole table through the merger and collects the finished rows in the order they close.
Filas agrupar(const QStringList& campos, const std::vector<report_designer::FilaAgrupa>& agrupa, const Filas& filas)
{
    FilasAgrupadas fusion(campos, agrupa, cociente);
    Filas out;
    // A row comes back only when the one just added starts another group, so the output lags
    // behind the input.
    for (const QVariantList& f : filas)
        if (const std::optional<QVector<QVariant>> cerrada = fusion.agregar(QVector<QVariant>(f.begin(), f.end())))
            out << QVariantList(cerrada->begin(), cerrada->end());
    // No later row closes the last group, so it has to be asked for or it would be lost. With no
    // input there is nothing to hand out, as the "no rows" case expects.
    if (const std::optional<QVector<QVariant>> ultima = fusion.terminar())
        out << QVariantList(ultima->begin(), ultima->end());
    return out;
}

// One grouping rule: the column's name with its mark, and "agrupa", the name of a total or an
// expression.
report_designer::FilaAgrupa fila(const char* campo, const char* operacion)
{
    return {QString::fromUtf8(campo), QString::fromUtf8(operacion)};
}

}  // namespace

class TestResultadoReporte : public QObject {
    Q_OBJECT
private slots:
    void theColumnsOfAResult_data()
    {
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QList<QStringList>>("totaliza");  // campo, operacion
        QTest::addColumn<std::vector<ColumnaReporte>>("columnas");
        using T = TipoColumna;
        // An apostrophe makes a sum and a caret an average, and both leave the title. With the two
        // together the sum wins, so a'^~ becomes a~. The tilde stays in the title, and the flag is
        // set for id~ but not where a sum mark comes along.
        QTest::newRow("marks") << QStringList{"Rodeo", "kilos'", "costo^", "id~", "a'^~"} << QList<QStringList>{}
                               << std::vector<ColumnaReporte>{{"Rodeo", "Rodeo", T::Simple, false, {}},
                                                              {"kilos'", "kilos", T::Suma, false, {}},
                                                              {"costo^", "costo", T::Promedio, false, {}},
                                                              {"id~", "id~", T::Simple, true, {}},
                                                              {"a'^~", "a~", T::Suma, false, {}}};
        // An empty operation leaves Kg' the sum its mark gives. KgCab^ takes the expression listed
        // under its name with the mark, not the (1) listed under KgCab.
        QTest::newRow("an expression") << QStringList{"Kg'", "Cab'", "KgCab^"}
                                       << QList<QStringList>{{"Kg'", ""}, {"KgCab^", "(0)/(1)"}, {"KgCab", "(1)"}}
                                       << std::vector<ColumnaReporte>{{"Kg'", "Kg", T::Suma, false, {}},
                                                                      {"Cab'", "Cab", T::Suma, false, {}},
                                                                      {"KgCab^", "KgCab", T::Ecuacion, false, "(0)/(1)"}};
        // The designer's choice goes before the mark: a' is averaged despite its apostrophe, and c
        // is summed without one. b' has no entry and keeps its mark's sum.
        QTest::newRow("the designer's totals") << QStringList{"a'", "b'", "c"}
                                               << QList<QStringList>{{"a'", "Promedia"}, {"c", "Suma"}}
                                               << std::vector<ColumnaReporte>{{"a'", "a", T::Promedio, false, {}},
                                                                              {"b'", "b", T::Suma, false, {}},
                                                                              {"c", "c", T::Suma, false, {}}};
    }
    void theColumnsOfAResult()
    {
        QFETCH(QStringList, campos);
        QFETCH(QList<QStringList>, totaliza);
        report_designer::OpcionReporte o;
        for (int i = 0; i < totaliza.size(); ++i)
            o.totaliza.push_back({i, totaliza[i][0], totaliza[i][1]});
        // QTEST compares with the named column of the current table row, which needs an equality
        // operator for ColumnaReporte.
        QTEST(columnasReporte(campos, o), "columnas");
    }

    void mergedRows_data()
    {
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<std::vector<report_designer::FilaAgrupa>>("agrupa");
        QTest::addColumn<Filas>("filas");
        QTest::addColumn<Filas>("fusionadas");
        const QStringList rodeoKilos{"Rodeo", "Kilos'"};
        const std::vector<report_designer::FilaAgrupa> suma{fila("Rodeo", "agrupa"), fila("Kilos'", "Suma")};
        // The last A does not join the first two, since B stands between them: 1 + 2 gives 3, and
        // the later 3 is a row of its own.
        QTest::newRow("consecutive rows only") << rodeoKilos << suma << Filas{{"A", 1}, {"A", 2}, {"B", 5}, {"A", 3}}
                                               << Filas{{"A", 3.0}, {"B", 5}, {"A", 3}};
        QTest::newRow("no rows") << rodeoKilos << suma << Filas{} << Filas{};
        // A null and an empty text count as nothing, while the text "2.5" is read as a number.
        QTest::newRow("an empty value adds nothing") << rodeoKilos << suma << Filas{{"A", QVariant()}, {"A", ""}, {"A", "2.5"}}
                                                     << Filas{{"A", 2.5}};
        const std::vector<report_designer::FilaAgrupa> promedio{fila("Rodeo", "agrupa"), fila("Prom^", "Promedia")};
        // The average keeps its fraction although the values are whole: (3 + 4) / 2 is 3.5, not 3.
        QTest::newRow("an average of whole numbers") << QStringList{"Rodeo", "Prom^"} << promedio
                                                     << Filas{{"A", 3}, {"A", 4}, {"B", 2}, {"B", 3}, {"C", 7}}
                                                     << Filas{{"A", 3.5}, {"B", 2.5}, {"C", 7}};
        const std::vector<report_designer::FilaAgrupa> ecuacion{fila("Rodeo", "agrupa"), fila("Kg'", "Suma"),
                                                                fila("Cab'", "Suma"), fila("KgCab", "(1)/(2)")};
        // The expression works on the group's totals, not on an average of the rows' quotients: 30
        // / 5 is 6, whereas 10 / 2 and 20 / 3 would average about 5.83. The incoming 99 is
        // replaced even in a group of one row, 9 / 3 = 3.
        QTest::newRow("an expression, a group of one row too")
            << QStringList{"Rodeo", "Kg'", "Cab'", "KgCab"} << ecuacion
            << Filas{{"A", 10, 2, 99}, {"A", 20, 3, 99}, {"B", 9, 3, 99}} << Filas{{"A", 30.0, 5.0, 6.0}, {"B", 9, 3, 3.0}};
        // Fecha has no rule, so a change in it neither splits the group nor alters the value kept.
        QTest::newRow("a column without a grouping row keeps the first value")
            << QStringList{"Rodeo", "Fecha", "Kilos'"} << suma << Filas{{"A", "01/01", 1}, {"A", "02/01", 2}}
            << Filas{{"A", "01/01", 3.0}};
        // The group must be compared before anything is added. Adding from left to right would put
        // B's 2 into A's total before Rodeo is reached.
        QTest::newRow("a total before the grouping column") << QStringList{"Kilos'", "Rodeo"} << suma
                                                            << Filas{{1, "A"}, {2, "B"}, {4, "B"}}
                                                            << Filas{{1, "A"}, {6.0, "B"}};
        // A change in either grouping column starts a new group: Dia splits A, 1 from A, 2, and
        // Rodeo splits A, 2 from B, 2.
        QTest::newRow("two grouping columns") << QStringList{"Rodeo", "Dia", "Kilos'"}
                                              << std::vector<report_designer::FilaAgrupa>{fila("Rodeo", "agrupa"), fila("Dia", "agrupa"),
                                                                                          fila("Kilos'", "Suma")}
                                              << Filas{{"A", 1, 1}, {"A", 1, 1}, {"A", 2, 1}, {"B", 2, 1}}
                                              << Filas{{"A", 1, 2.0}, {"A", 2, 1}, {"B", 2, 1}};
    }
    void mergedRows()
    {
        QFETCH(QStringList, campos);
        QFETCH(std::vector<report_designer::FilaAgrupa>, agrupa);
        QFETCH(Filas, filas);
        QTEST(agrupar(campos, agrupa, filas), "fusionadas");
    }

    void aValueThatIsNoNumberIsNotAddedUp()
    {
        try {
            // The second row belongs to the open group, so its text has to be added to the 1
            // already there.
            agrupar({"Rodeo", "Kilos'"}, {fila("Rodeo", "agrupa"), fila("Kilos'", "Suma")}, {{"A", 1}, {"A", "mucho"}});
            QFAIL("a text was added up");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), kValorNoNumerico);
            // The message gives the column's name with its mark.
            QCOMPARE(e.description(), QStringLiteral("El valor \"mucho\" de la columna Kilos' no es un número"));
        }
    }

    // The rows built with db share one error number, so their class can only come from the
    // description. The row with number 6 has no engine text in it.
    void theMessagesOfAFailedListing_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<ClaseError>("clase");
        const int db = AppError::kDatabaseError;
        QTest::newRow("local sum overflow") << db << "La base de datos no aceptó la consulta (integer overflow)"
                                            << ClaseError::FueraDeRango;
        QTest::newRow("server out of range") << db << "La base de datos no aceptó la consulta (BIGINT value is out of range in '9223372036854775807 + 1')"
                                             << ClaseError::FueraDeRango;
        QTest::newRow("server 1264") << db << "La base de datos no aceptó la consulta (Out of range value for column 'x' at row 1)"
                                     << ClaseError::FueraDeRango;
        QTest::newRow("overflow") << 6 << "Desbordamiento" << ClaseError::FueraDeRango;
        QTest::newRow("local mismatch") << db << "La base de datos no aceptó la consulta (datatype mismatch)"
                                        << ClaseError::TiposNoCoinciden;
        QTest::newRow("server truncated") << db << "La base de datos no aceptó la consulta (Truncated incorrect DOUBLE value: 'a')"
                                          << ClaseError::TiposNoCoinciden;
        QTest::newRow("server incorrect date") << db << "La base de datos no aceptó la consulta (Incorrect datetime value: 'x')"
                                               << ClaseError::TiposNoCoinciden;
        // A database error whose text speaks of neither range nor types stays Otro.
        QTest::newRow("a missing column") << db << "No existe la columna kilos (no such column: kilos)" << ClaseError::Otro;
        QTest::newRow("a lost connection") << db << "Se perdió la conexión con el servidor" << ClaseError::Otro;
    }
    void theMessagesOfAFailedListing()
    {
        QFETCH(int, numero);
        QFETCH(QString, descripcion);
        QFETCH(ClaseError, clase);
        const ErrorDeListado e = errorDeListado(AppError(numero, descripcion));
        QCOMPARE(e.clase, clase);
        if (clase == ClaseError::Otro) {
            // The description goes in last, so a percent sign in it is not taken for a
            // placeholder.
            QCOMPARE(e.mensaje, QStringLiteral("Error %1 (%2) en procedimiento Listar_Reporte de Formulario FrmReportes")
                                    .arg(numero)
                                    .arg(descripcion));
            // The trailing space is part of the title compared.
            QCOMPARE(e.titulo, QStringLiteral("Error en Listar_Reporte "));
            QVERIFY(!e.advertencia);
        } else
            QVERIFY(e.advertencia && e.titulo.isEmpty() && e.mensaje.startsWith(QLatin1String("No se puede mostrar el reporte")));
    }

    // A sum too large for the engine's whole numbers, as each engine refuses it.
    void anOverflowOnBothEngines()
    {
        for (const Engine engine : test::enginesUnderTest()) {
            test::TestDatabase base(engine);
            // SQLite turns a plain 9223372036854775807 + 1 into a floating-point number without an
            // error, but its SUM over integers raises "integer overflow". The server refuses the
            // plain addition, while its SUM would widen to a decimal and succeed.
            const QString sql = engine == Engine::Sqlite
                                    ? QStringLiteral("SELECT SUM(x) AS t FROM (SELECT 9223372036854775807 AS x UNION ALL SELECT 1 AS x) q")
                                    : QStringLiteral("SELECT 9223372036854775807 + 1 AS t");
            try {
                db::ConsultaUsuario(base.conexion()).leer(sql);
                QFAIL("the engine summed past its whole numbers");
            } catch (const AppError& e) {
                // Ties the engine's actual wording to the class that the table above expects from
                // fixed texts.
                QCOMPARE(errorDeListado(e).clase, ClaseError::FueraDeRango);
            }
        }
    }
};

// No widgets are used, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestResultadoReporte)
#include "tst_resultado_reporte.moc"
