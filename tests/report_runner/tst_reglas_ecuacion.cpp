/*
 * Checks how the calculation expressions of a report's columns are listed in an editor, compared
 * with what is stored, validated and written back into the report's totals rows. Each step is
 * tested alone on plain values, with no window. Stored columns become editor rows, the edited
 * texts go through validarEcuaciones, which yields a list of changes, and escribirEcuaciones
 * applies such a list to the totals. Most tests share kColumnas and are table driven: Qt Test runs
 * the slot with the _data suffix first, then its partner once per row, and QFETCH finds values by
 * the names given to addColumn.
 */
#include <QTest>

#include "report_runner/EcuacionGrilla.h"
#include "report_runner/ReglasEcuacion.h"

using namespace forrax::report_runner;
using forrax::report_designer::FilaTotaliza;

using Cambios = std::vector<CambioEcuacion>;
using Totaliza = std::vector<FilaTotaliza>;

namespace {

// A report's columns: a category, a summed one and one with an expression.
const std::vector<ColumnaEcuacion> kColumnas{{QStringLiteral("Rodeo"), QStringLiteral("Rodeo"), QString()},
                                             {QStringLiteral("Kg Real'"), QStringLiteral("Kg Real"), QString()},
                                             {QStringLiteral("Dif^"), QStringLiteral("Dif"), QStringLiteral("(1)*2")}};

}  // namespace

class TestReglasEcuacion : public QObject {
    Q_OBJECT
private slots:
    // Row j of the editor is result column j: its number and caption, and its expression.
    void theEditorListsEveryColumn()
    {
        // The number in parentheses is written the way expressions refer to columns, so "(3)" in a
        // calculation means the column listed as "(3) ...".
        QCOMPARE(textoColumnaEditor(3, QStringLiteral("Kg Real")), QStringLiteral("(3) Kg Real"));
        const QVector<QStringList> filas = filasEditorEcuacion(kColumnas);
        // The number comes from the position in the vector and the text from the second string of
        // each column, so "Kg Real'" is listed as "Kg Real".
        QCOMPARE(filas, (QVector<QStringList>{{"(0) Rodeo", ""}, {"(1) Kg Real", ""}, {"(2) Dif", "(1)*2"}}));
        QCOMPARE(columnasEditorEcuacion().size(), 2);
        QCOMPARE(columnasEditorEcuacion()[col_ecuacion::Columna].caption, QStringLiteral("Columna"));
        QVERIFY(!columnasEditorEcuacion()[col_ecuacion::Columna].editable);
        QCOMPARE(columnasEditorEcuacion()[col_ecuacion::Calculo].caption, QStringLiteral("Calculo"));
        QVERIFY(columnasEditorEcuacion()[col_ecuacion::Calculo].editable);
    }

    // The editor lists each column with its stored expression, not the sum or average the
    // window may be showing in its place.
    void theEditorListsTheStoredExpressions()
    {
        forrax::report_designer::OpcionReporte o;
        // Column 0 has no totals row and column 1 has the word "Suma", so both must come out with
        // an empty expression. The row of column 2 holds " (1)*2 ", which must come out trimmed
        // even though its ColumnaReporte says Promedio.
        o.totaliza = {{1, "Kg Real'", "Suma"}, {2, "Dif^", " (1)*2 "}};
        std::vector<ColumnaReporte> columnas{{"Rodeo", "Rodeo", TipoColumna::Simple, false, {}},
                                             {"Kg Real'", "Kg Real", TipoColumna::Suma, false, {}},
                                             {"Dif^", "Dif", TipoColumna::Promedio, false, {}}};
        QCOMPARE(columnasEcuacion(columnas, o), kColumnas);
    }

    // What the editor holds is edited when a text differs from its column's expression.
    void editsAreTheTextsThatDiffer_data()
    {
        QTest::addColumn<QStringList>("calculos");
        QTest::addColumn<bool>("editadas");
        QTest::newRow("as loaded") << QStringList{"", "", "(1)*2"} << false;
        QTest::newRow("blanks around") << QStringList{" ", "", "(1)*2 "} << false;
        // A list shorter than the columns is no edit: column 2 has "(1)*2" stored but no text
        // here, and that must not read as an expression taken away. An empty text in its place
        // does, as the "taken away" row shows.
        QTest::newRow("cells missing") << QStringList{""} << false;
        QTest::newRow("typed") << QStringList{"", "(2)", "(1)*2"} << true;
        QTest::newRow("taken away") << QStringList{"", "", ""} << true;
        // Being edited says nothing of being valid: "/" counts because it differs from the stored
        // empty text.
        QTest::newRow("not an expression") << QStringList{"/", "", "(1)*2"} << true;
    }
    void editsAreTheTextsThatDiffer()
    {
        QFETCH(QStringList, calculos);
        QTEST(ecuacionesEditadas(kColumnas, calculos), "editadas");
    }

    // Each row gives the editor texts by column position, then the expected error, changes and
    // resulting expressions. A change carries position, field name and new text. It uses the name
    // "Kg Real'", while error messages use the caption "Kg Real".
    void validarStoresWhatChanged_data()
    {
        QTest::addColumn<QStringList>("calculos");
        QTest::addColumn<QString>("error");
        QTest::addColumn<Cambios>("cambios");
        QTest::addColumn<QStringList>("expresiones");
        QTest::newRow("nothing changed") << QStringList{"", "", "(1)*2"} << "" << Cambios{} << QStringList{"", "", "(1)*2"};
        QTest::newRow("new expression") << QStringList{"", "(2)/2", "(1)*2"} << ""
                                        << Cambios{{1, "Kg Real'", "(2)/2"}} << QStringList{"", "(2)/2", "(1)*2"};
        QTest::newRow("on a category column") << QStringList{"(1)+1", "", "(1)*2"} << ""
                                              << Cambios{{0, "Rodeo", "(1)+1"}} << QStringList{"(1)+1", "", "(1)*2"};
        QTest::newRow("every changed column") << QStringList{"(1)+1", "(2)/2", "(1)*3"} << ""
                                              << Cambios{{0, "Rodeo", "(1)+1"}, {1, "Kg Real'", "(2)/2"}, {2, "Dif^", "(1)*3"}}
                                              << QStringList{"(1)+1", "(2)/2", "(1)*3"};
        // Texts are trimmed before comparing, so "  " equals the stored empty text and " (1)*2\t"
        // equals "(1)*2". Only column 1 changes, and it is stored without its blanks.
        QTest::newRow("blanks do not count") << QStringList{"  ", " (2)/2 ", " (1)*2\t"} << ""
                                             << Cambios{{1, "Kg Real'", "(2)/2"}} << QStringList{"", "(2)/2", "(1)*2"};
        QTest::newRow("taken away") << QStringList{"", "", ""} << "" << Cambios{{2, "Dif^", ""}} << QStringList{"", "", ""};
        // The one text given changes column 0. The other two columns keep what they had, so the
        // resulting expressions still number three.
        QTest::newRow("cells missing stay") << QStringList{"(1)"} << "" << Cambios{{0, "Rodeo", "(1)"}}
                                            << QStringList{"(1)", "", "(1)*2"};
        // On an error no change is returned, yet the expressions still hold the rejected text as
        // typed.
        QTest::newRow("malformed") << QStringList{"", "(2)/", "(1)*2"}
                                   << "(1) Kg Real: La expresión \"(2)/\" no es un cálculo: falta un valor al final." << Cambios{}
                                   << QStringList{"", "(2)/", "(1)*2"};
        QTest::newRow("unknown name") << QStringList{"", "", "Suma((1))"}
                                      << "(2) Dif: La expresión \"Suma((1))\" usa \"Suma\", que no es ninguna de las funciones de "
                                         "cálculo: Abs, Int, Fix, Round, Sqr, Exp, Log, Sgn y CDbl."
                                      << Cambios{} << QStringList{"", "", "Suma((1))"};
        // With three columns the valid references run from (0) to (2), so (3) is the first one out
        // of range.
        QTest::newRow("column the report lacks") << QStringList{"(3)", "", "(1)*2"}
                                                 << "(0) Rodeo: la expresión \"(3)\" usa la columna (3), que el reporte no tiene."
                                                 << Cambios{} << QStringList{"(3)", "", "(1)*2"};
        // Columns 1 and 2 are both malformed, and the message is about the lower position.
        QTest::newRow("first error only") << QStringList{"", "*", "/"}
                                          << "(1) Kg Real: La expresión \"*\" no es un cálculo: falta un valor en la posición 1, antes de \"*\"."
                                          << Cambios{} << QStringList{"", "*", "/"};
    }
    void validarStoresWhatChanged()
    {
        QFETCH(QStringList, calculos);
        QFETCH(QString, error);
        QFETCH(Cambios, cambios);
        QFETCH(QStringList, expresiones);
        const Validacion v = validarEcuaciones(kColumnas, calculos);
        // A missing error is compared as an empty string, which is how the rows with "" expect
        // success.
        QCOMPARE(v.error.value_or(QString()), error);
        QCOMPARE(v.cambios, cambios);
        QCOMPARE(v.expresiones, expresiones);
    }

    // A stored text that is no expression is not this save's to judge while it stays as it is.
    void anUnchangedTextIsNotChecked()
    {
        std::vector<ColumnaEcuacion> columnas = kColumnas;
        // "Suma" is not an accepted expression, but stored and edited texts are equal here, so it
        // must neither raise an error nor appear among the changes. Column 2 goes from "(1)*2" to
        // "(0)" to show that real changes still get through beside it.
        columnas[1].expresion = QStringLiteral("Suma");
        const Validacion v = validarEcuaciones(columnas, {QString(), QStringLiteral("Suma"), QStringLiteral("(0)")});
        QVERIFY(!v.error);
        QCOMPARE(v.cambios, (Cambios{{2, QStringLiteral("Dif^"), QStringLiteral("(0)")}}));
    }

    // Rows are matched by field name, and the position decides only between rows of the same name.
    void theExpressionsGoIntoTheTotalsRows_data()
    {
        QTest::addColumn<Totaliza>("antes");
        QTest::addColumn<Cambios>("cambios");
        QTest::addColumn<Totaliza>("despues");
        const Totaliza disenador{{1, "Kg Real'", "Suma"}, {2, "Dif^", ""}};
        QTest::newRow("its row") << disenador << Cambios{{2, "Dif^", "(1)*2"}} << Totaliza{{1, "Kg Real'", "Suma"}, {2, "Dif^", "(1)*2"}};
        QTest::newRow("over an automatic total") << disenador << Cambios{{1, "Kg Real'", "(2)/2"}}
                                                 << Totaliza{{1, "Kg Real'", "(2)/2"}, {2, "Dif^", ""}};
        // Removing an expression blanks the row's operation and keeps the row itself.
        QTest::newRow("taken away") << Totaliza{{2, "Dif^", "(1)*2"}} << Cambios{{2, "Dif^", ""}} << Totaliza{{2, "Dif^", ""}};
        QTest::newRow("missing row added in order") << disenador << Cambios{{0, "Rodeo", "(1)+1"}}
                                                    << Totaliza{{0, "Rodeo", "(1)+1"}, {1, "Kg Real'", "Suma"}, {2, "Dif^", ""}};
        QTest::newRow("missing row added at the end") << Totaliza{{1, "Kg Real'", "Suma"}} << Cambios{{3, "Otra", "(1)"}}
                                                      << Totaliza{{1, "Kg Real'", "Suma"}, {3, "Otra", "(1)"}};
        // An empty text creates no row: column 0 has none, so the totals stay as they were.
        QTest::newRow("nothing to add for no text") << disenador << Cambios{{0, "Rodeo", ""}} << disenador;
        // The matched row keeps its own position 4; the change's position 2 is not copied into it.
        QTest::newRow("row found by name at another position") << Totaliza{{4, "Dif^", ""}} << Cambios{{2, "Dif^", "(1)"}}
                                                                << Totaliza{{4, "Dif^", "(1)"}};
        // Position 2 is taken by a row of another field, so the change gets a row of its own after
        // it, and two rows then share that position.
        QTest::newRow("row at the position naming another field stays")
            << Totaliza{{2, "Vieja'", "Suma"}} << Cambios{{2, "Dif^", "(1)"}} << Totaliza{{2, "Vieja'", "Suma"}, {2, "Dif^", "(1)"}};
        QTest::newRow("repeated name: the row at the position")
            << Totaliza{{1, "Kg'", ""}, {2, "Kg'", ""}} << Cambios{{2, "Kg'", "(1)"}} << Totaliza{{1, "Kg'", ""}, {2, "Kg'", "(1)"}};
        QTest::newRow("several") << disenador << Cambios{{0, "Rodeo", "(1)+1"}, {2, "Dif^", "(1)*2"}}
                                 << Totaliza{{0, "Rodeo", "(1)+1"}, {1, "Kg Real'", "Suma"}, {2, "Dif^", "(1)*2"}};
    }
    void theExpressionsGoIntoTheTotalsRows()
    {
        QFETCH(Totaliza, antes);
        QFETCH(Cambios, cambios);
        QFETCH(Totaliza, despues);
        // The totals are modified in place, so antes holds the result when it is compared.
        escribirEcuaciones(antes, cambios);
        QCOMPARE(antes, despues);
    }

    // Blank text means no calculation, the exact words "Suma" and "Promedia" are automatic totals,
    // and other text counts as an expression without its syntax being checked: "suma" is classed
    // as Ecuacion.
    void aTotalsRowSaysWhatItsColumnIs_data()
    {
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<int>("calculo");
        QTest::newRow("empty") << "" << int(CalculoColumna::Ninguno);
        QTest::newRow("blank") << "  " << int(CalculoColumna::Ninguno);
        QTest::newRow("sum") << "Suma" << int(CalculoColumna::Suma);
        QTest::newRow("average") << "Promedia" << int(CalculoColumna::Promedio);
        QTest::newRow("expression") << "(3)/(2)*100" << int(CalculoColumna::Ecuacion);
        QTest::newRow("other case is an expression") << "suma" << int(CalculoColumna::Ecuacion);
    }
    void aTotalsRowSaysWhatItsColumnIs()
    {
        QFETCH(QString, operacion);
        QFETCH(int, calculo);
        QCOMPARE(int(calculoDe(operacion)), calculo);
    }
};

// The guiless main runs the tests under a QCoreApplication, so no display is needed. The moc
// include has to stay because the Q_OBJECT class is defined in this .cpp rather than in a header.
QTEST_GUILESS_MAIN(TestReglasEcuacion)
#include "tst_reglas_ecuacion.moc"
