/*
 * Checks the parser and evaluator of report column formulas, in which "(m)" stands for the value
 * of column m and the rest is arithmetic with its own precedence, rounding and functions.
 * Constructing an EcuacionColumna parses the text, calcular works it out against one row, and
 * columnas tells which columns it reads. Failures arrive as AppError with a number and a Spanish
 * message, both compared exactly. A separate group covers valorEnTotal, which turns failures into
 * 0 or an empty cell. The program locale is shared state that decides how column texts are read
 * and numbers are shown, so it is set before the first test and put back by the one test that
 * changes it.
 */
#include <cmath>

#include <QScopeGuard>
#include <QTest>

#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "report_runner/EcuacionColumna.h"

using namespace forrax;
using forrax::report_runner::EcuacionColumna;

namespace {

// The columns of the rows below: (0) a name, (1) 10, (2) 4, (3) -2, (4) 7.5, (5) empty,
// (6) a text, (7) 0.
const QVector<QVariant> kFila{QStringLiteral("Rodeo 1"), QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("-2"),
                              QStringLiteral("7,5"),     QString(),            QStringLiteral("s/d"), QStringLiteral("0")};

// A row of texts, as a grid shows them or a user types them.
QVector<QVariant> textos(const QStringList& t)
{
    // The range constructor wraps each QString in a QVariant and keeps the order, so item m of the
    // list is what "(m)" reads.
    return {t.begin(), t.end()};
}

}  // namespace

// Qt Test runs each private slot as a test, and fills its table first from the slot of the same
// name ending in _data. The test body then runs once per table row.
class TestEcuacionColumna : public QObject {
    Q_OBJECT
private slots:
    // Qt calls this slot once before the tests. The comma decimal matters: "7,5" in the shared row
    // has to read as 7.5, and some expected messages show numbers with a comma.
    void initTestCase() { core::fijarLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    void computesAsTheOldProgramsLanguage_data()
    {
        // The names and types given here must match the QFETCH calls in the test body, and each
        // newRow must stream its values in this order.
        QTest::addColumn<QString>("expresion");
        QTest::addColumn<double>("resultado");
        // numbers and columns
        QTest::newRow("number") << "42" << 42.0;
        QTest::newRow("decimal point") << "1.25" << 1.25;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("trailing point") << "2.*3" << 6.0;
        // The point ends the digits but not the number: "1." followed by "e2" is still one
        // literal, 1 times 100.
        QTest::newRow("lower case exponent after a point") << "1.e2" << 100.0;
        QTest::newRow("exponent") << "2E3" << 2000.0;
        QTest::newRow("negative exponent") << "25e-1" << 2.5;
        // 10 / 4 * 100 = 250. The two operators have the same rank and go left to right.
        QTest::newRow("columns") << "(1)/(2)*100" << 250.0;
        QTest::newRow("column with a decimal comma") << "(4)*2" << 15.0;
        // Column (10) exists only because the test body lengthens the row, so both terms are 10
        // and the sum is 20.
        QTest::newRow("(1) is not read inside (10)") << "(1)+(10)" << 20.0;
        QTest::newRow("blanks") << "  (1) +\t(2) " << 14.0;
        // precedence
        QTest::newRow("* before +") << "2+3*4" << 14.0;
        QTest::newRow("^ before *") << "2*3^2" << 18.0;
        QTest::newRow("brackets") << "(2+3)*4" << 20.0;
        // (7.5 - -2) / (10 - 4) = 9.5 / 6. The outer brackets group, while the inner ones are
        // columns.
        QTest::newRow("nested brackets") << "((4)-(3))/((1)-(2))" << 9.5 / 6;
        QTest::newRow("- left to right") << "10-4-3" << 3.0;
        QTest::newRow("/ left to right") << "16/4/2" << 2.0;
        // (2^3)^2 = 64. Grouping from the right would give 2^9 = 512.
        QTest::newRow("^ left to right") << "2^3^2" << 64.0;
        QTest::newRow("* before \\") << "7\\2*3" << 1.0;
        QTest::newRow("\\ before Mod") << "7 Mod 4\\2" << 1.0;
        // 1 + (7 Mod 4) = 1 + 3 = 4. Adding first would give 8 Mod 4 = 0.
        QTest::newRow("Mod before +") << "1+7 Mod 4" << 4.0;
        QTest::newRow("mod in any case") << "7 mod 4 + 7 MOD 5" << 5.0;
        // signs
        QTest::newRow("minus") << "-3" << -3.0;
        QTest::newRow("plus") << "+3" << 3.0;
        QTest::newRow("minus minus") << "2--3" << 5.0;
        QTest::newRow("signs in a row") << "-+-3" << 3.0;
        QTest::newRow("sign after *") << "2*-3" << -6.0;
        // The power binds tighter than a sign before it, so this is -(2^2).
        QTest::newRow("^ before the sign") << "-2^2" << -4.0;
        QTest::newRow("sign in the exponent") << "2^-1" << 0.5;
        // A sign after ^ belongs to the exponent alone, and the next ^ applies to the result:
        // (2^-1)^2 = 0.25. Taking 1^2 into the exponent would give 0.5.
        QTest::newRow("sign in the exponent then ^") << "2^-1^2" << 0.25;
        QTest::newRow("minus a negative column") << "(1)-(3)" << 12.0;
        // The column counts as one finished value, (-2)^2 = 4. If its text were pasted into the
        // expression, "-2^2" would give -4.
        QTest::newRow("negative column squared") << "(3)^2" << 4.0;
        QTest::newRow("minus a negative column squared") << "-(3)^2" << -4.0;
        QTest::newRow("negative to a whole power") << "(-2)^3" << -8.0;
        // \ and Mod round both sides, halves to even
        QTest::newRow("\\ whole") << "7\\2" << 3.0;
        // The quotient -3.5 loses its fraction and becomes -3, where rounding down would give -4.
        QTest::newRow("\\ towards zero") << "-7\\2" << -3.0;
        QTest::newRow("\\ half up to even") << "7.5\\2" << 4.0;
        QTest::newRow("\\ half down to even") << "6.5\\2" << 3.0;
        QTest::newRow("\\ divisor rounded") << "9\\2.5" << 4.0;
        QTest::newRow("\\ column") << "(4)\\2" << 4.0;
        QTest::newRow("Mod") << "7 Mod 3" << 1.0;
        // The remainder takes the sign of the left operand. The sign of the right one has no
        // effect, as 7 Mod -3 shows.
        QTest::newRow("Mod sign of the left") << "-7 Mod 3" << -1.0;
        QTest::newRow("Mod right negative") << "7 Mod -3" << 1.0;
        QTest::newRow("Mod half to even") << "6.5 Mod 4" << 2.0;
        QTest::newRow("Mod divisor rounded") << "5 Mod 2.5" << 1.0;
        // The operands become 5 and 4 before the remainder is taken, hence 1 and not 1.8.
        QTest::newRow("Mod fractional") << "5.4 Mod 3.6" << 1.0;
        // functions
        QTest::newRow("Abs") << "Abs(-3.5)" << 3.5;
        // The brackets of a function with only a column number inside also name that column:
        // Abs(3) is the absolute value of -2. Blanks inside the brackets, as in the next row, make
        // it the number 3.
        QTest::newRow("Abs of a column") << "Abs(3)" << 2.0;
        QTest::newRow("Abs of a number in brackets") << "Abs( 3 )" << 3.0;
        // Int goes down to -3, whereas Fix drops the fraction and gives -2. For positive values
        // the two agree.
        QTest::newRow("Int down") << "Int(-2.5)" << -3.0;
        QTest::newRow("Int positive") << "Int(2.7)" << 2.0;
        QTest::newRow("Fix towards zero") << "Fix(-2.5)" << -2.0;
        QTest::newRow("Fix positive") << "Fix(2.7)" << 2.0;
        QTest::newRow("Round half to even down") << "Round(2.5)" << 2.0;
        QTest::newRow("Round half to even up") << "Round(3.5)" << 4.0;
        QTest::newRow("Round negative half") << "Round(-2.5)" << -2.0;
        QTest::newRow("Round decimals") << "Round(2.567, 2)" << 2.57;
        // 0.125 is exact in binary, so this is a true half and goes to the even digit, 0.12.
        QTest::newRow("Round decimals half even") << "Round(0.125, 2)" << 0.12;
        // The double nearest to 2.675 lies slightly below it, so rounding the stored value would
        // give 2.67. The half is judged on the decimal digits instead, and goes to the even 8.
        QTest::newRow("Round decimals half as written") << "Round(2.675, 2)" << 2.68;
        QTest::newRow("Round zero decimals") << "Round(2.5, 0)" << 2.0;
        // The argument is written 16.0 because "(16)" would be read as column 16.
        QTest::newRow("Sqr") << "Sqr(16.0)" << 4.0;
        QTest::newRow("Exp") << "Exp(0.0)" << 1.0;
        QTest::newRow("Log") << "Log(Exp(2.0))" << 2.0;
        QTest::newRow("Sgn negative") << "Sgn(3)" << -1.0;
        QTest::newRow("Sgn zero") << "Sgn(7)" << 0.0;
        QTest::newRow("a function's brackets are a column") << "Sqr(2)" << 2.0;
        QTest::newRow("Sgn positive") << "Sgn(0.1)" << 1.0;
        // Here the inner brackets are the column and the outer ones belong to the function. The
        // result is the 7.5 read from "7,5".
        QTest::newRow("CDbl") << "CDbl((4))" << 7.5;
        QTest::newRow("names in any case") << "abs(-1)+ROUND(1.5)+sQr(4.0)" << 5.0;
        // 10 - 4 * 3 = -2, Abs makes it 2, the square is 4 and the leading sign comes last, giving
        // -4.
        QTest::newRow("function in an expression") << "-Abs((1)-(2)*3)^2" << -4.0;
        // Dropping the fraction of -0.3 can leave a negative zero, which equals 0.0 in a
        // comparison. The sign check at the end of the test body is what tells them apart.
        QTest::newRow("no negative zero") << "Fix(-0.3)" << 0.0;
    }
    void computesAsTheOldProgramsLanguage()
    {
        QFETCH(QString, expresion);
        QFETCH(double, resultado);
        QVector<QVariant> fila = kFila;
        // The shared row has eight columns, 0 to 7. The added ones hold 10 so that "(10)" has a
        // value here, while the error test uses the short row to have that column absent.
        fila.resize(11, QStringLiteral("10"));  // (8) to (10)
        const double calculado = EcuacionColumna(expresion).calcular(fila);
        QCOMPARE(calculado, resultado);
        // Passes for every nonzero result and for positive zero, and fails only for -0.0, which
        // QCOMPARE accepts as 0.0.
        QVERIFY(!std::signbit(calculado) || calculado != 0);
    }

    void reportsWhatIsWrong_data()
    {
        // The rows give the text, the error number and the whole message. Positions in the
        // messages count characters from 1.
        QTest::addColumn<QString>("expresion");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("mensaje");
        using E = EcuacionColumna;
        // the text
        QTest::newRow("empty") << "" << E::kErrorSintaxis << "La expresión está vacía.";
        QTest::newRow("blank") << "   " << E::kErrorSintaxis << "La expresión está vacía.";
        QTest::newRow("value missing at the end") << "(1)+" << E::kErrorSintaxis
                                                  << "La expresión \"(1)+\" no es un cálculo: falta un valor al final.";
        QTest::newRow("value missing inside") << "2+*3" << E::kErrorSintaxis
                                              << "La expresión \"2+*3\" no es un cálculo: falta un valor en la posición 3, antes de \"*\".";
        QTest::newRow("bracket not closed") << "((1)+2" << E::kErrorSintaxis
                                            << "La expresión \"((1)+2\" no es un cálculo: falta cerrar un paréntesis.";
        QTest::newRow("bracket too many") << "(1)+2)" << E::kErrorSintaxis
                                          << "La expresión \"(1)+2)\" no es un cálculo: sobra el paréntesis de la posición 6.";
        QTest::newRow("two values in a row") << "(1)(2)" << E::kErrorSintaxis
                                             << "La expresión \"(1)(2)\" no es un cálculo: sobra \"(2)\" en la posición 4.";
        // Literals in the expression take a decimal point only, even though column values may
        // carry a comma. A comma is read as the separator between a function's values, so outside
        // a function it is left over.
        QTest::newRow("decimal comma") << "(1)*0,5" << E::kErrorSintaxis
                                       << "La expresión \"(1)*0,5\" no es un cálculo: sobra \",\" en la posición 6.";
        QTest::newRow("string") << "\"a\"" << E::kErrorSintaxis
                                << "La expresión \"\"a\"\" no es un cálculo: \"\"\", en la posición 1, no es parte de un cálculo.";
        QTest::newRow("concatenation") << "(1)&(2)" << E::kErrorSintaxis
                                       << "La expresión \"(1)&(2)\" no es un cálculo: \"&\", en la posición 4, no es parte de un cálculo.";
        QTest::newRow("comparison") << "(1)>2" << E::kErrorSintaxis
                                    << "La expresión \"(1)>2\" no es un cálculo: \">\", en la posición 4, no es parte de un cálculo.";
        // The "=" is reported and not the unknown name x before it: a character that has no place
        // in a calculation takes priority over a name that means nothing.
        QTest::newRow("statement") << "x = 1: y" << E::kErrorSintaxis
                                   << "La expresión \"x = 1: y\" no es un cálculo: \"=\", en la posición 3, no es parte de un cálculo.";
        QTest::newRow("Mod with nothing before") << "Mod 3" << E::kErrorSintaxis
                                                 << "La expresión \"Mod 3\" no es un cálculo: falta un valor en la posición 1, antes de \"Mod\".";
        QTest::newRow("function without brackets") << "Abs 3" << E::kErrorSintaxis
                                                   << "La expresión \"Abs 3\" no es un cálculo: a Abs, en la posición 1, le falta su "
                                                      "paréntesis con el valor.";
        // A double ends near 1.8E308. The literal is well formed, so it counts as an overflow and
        // not as a syntax error.
        QTest::newRow("number too large") << "1E400" << E::kDesbordamiento
                                          << "La expresión \"1E400\" tiene un número demasiado grande: 1E400.";
        // names
        QTest::newRow("object") << "CreateObject(\"WScript.Shell\")" << E::kErrorSintaxis
                                << "La expresión \"CreateObject(\"WScript.Shell\")\" no es un cálculo: \"\"\", en la posición 14, no es "
                                   "parte de un cálculo.";
        // Names are checked against a fixed list of functions, so a call that is well formed still
        // fails when its name is not on it.
        QTest::newRow("script function") << "Eval((1))" << E::kNombreDesconocido
                                         << "La expresión \"Eval((1))\" usa \"Eval\", que no es ninguna de las funciones de cálculo: "
                                            "Abs, Int, Fix, Round, Sqr, Exp, Log, Sgn y CDbl.";
        QTest::newRow("unknown name") << "(1)*Suma" << E::kNombreDesconocido
                                      << "La expresión \"(1)*Suma\" usa \"Suma\", que no es ninguna de las funciones de cálculo: "
                                         "Abs, Int, Fix, Round, Sqr, Exp, Log, Sgn y CDbl.";
        QTest::newRow("two values for Abs") << "Abs(1, 2)" << E::kCantidadDeValores << "En la expresión \"Abs(1, 2)\", Abs lleva un solo valor.";
        QTest::newRow("three values for Round") << "Round(1, 2, 3)" << E::kCantidadDeValores
                                                << "En la expresión \"Round(1, 2, 3)\", Round lleva uno o dos valores.";
        // the values of the row
        QTest::newRow("empty column") << "(1)+(5)" << E::kValorNoNumerico
                                      << "La columna (5) está vacía: la expresión \"(1)+(5)\" no se puede calcular.";
        QTest::newRow("text column") << "(6)*2" << E::kValorNoNumerico
                                     << "La columna (6) tiene \"s/d\", que no es un número: la expresión \"(6)*2\" no se puede calcular.";
        QTest::newRow("name column") << "(0)" << E::kValorNoNumerico
                                     << "La columna (0) tiene \"Rodeo 1\", que no es un número: la expresión \"(0)\" no se puede calcular.";
        // The row has columns 0 to 7 in this test. A column beyond the end shares its error number
        // with an empty or text column, but has its own message.
        QTest::newRow("column the report lacks") << "(1)/(10)" << E::kValorNoNumerico
                                                 << "La expresión \"(1)/(10)\" usa la columna (10), que el reporte no tiene.";
        // the arithmetic
        QTest::newRow("divided by zero") << "(1)/(7)" << E::kDivisionPorCero << "La expresión \"(1)/(7)\" divide por cero.";
        // Plain floating point would give NaN here and infinity for a nonzero dividend. Both are
        // reported as a division by zero.
        QTest::newRow("zero by zero") << "0/0" << E::kDivisionPorCero << "La expresión \"0/0\" divide por cero.";
        QTest::newRow("\\ by zero") << "5\\0" << E::kDivisionPorCero << "La expresión \"5\\0\" divide por cero.";
        // The divisor is tested after rounding: 0.5 goes to the even 0. In the next row 0.4 also
        // becomes 0 for Mod.
        QTest::newRow("\\ by a half rounded to zero") << "5\\0.5" << E::kDivisionPorCero << "La expresión \"5\\0.5\" divide por cero.";
        QTest::newRow("Mod zero") << "5 Mod 0.4" << E::kDivisionPorCero << "La expresión \"5 Mod 0.4\" divide por cero.";
        QTest::newRow("zero to a negative power") << "0^-1" << E::kDivisionPorCero << "La expresión \"0^-1\" divide por cero.";
        QTest::newRow("Sqr of a negative") << "Sqr((3))" << E::kCalculoInvalido
                                           << "La expresión \"Sqr((3))\" pide la raíz cuadrada de -2, un número negativo.";
        // Written 0.0 because "(0)" would be the name column and fail as a text before any
        // logarithm is taken.
        QTest::newRow("Log of zero") << "Log(0.0)" << E::kCalculoInvalido << "La expresión \"Log(0.0)\" pide el logaritmo de 0, que no es mayor que 0.";
        QTest::newRow("Log of a negative") << "Log(-1)" << E::kCalculoInvalido
                                           << "La expresión \"Log(-1)\" pide el logaritmo de -1, que no es mayor que 0.";
        // A negative base is accepted only with a whole exponent, so this fails although -8 has a
        // real cube root. The exponent appears in the message in the program's locale, with a
        // comma.
        QTest::newRow("root by a power") << "(-8)^(1/3)" << E::kCalculoInvalido
                                         << "La expresión \"(-8)^(1/3)\" pide elevar -8, un número negativo, a 0,333333333333333, "
                                            "que no es entero.";
        QTest::newRow("Round to negative decimals") << "Round(1, -1)" << E::kCalculoInvalido
                                                    << "La expresión \"Round(1, -1)\" pide redondear a -1 decimales.";
        QTest::newRow("overflow") << "1E300*1E300" << E::kDesbordamiento << "El resultado de la expresión \"1E300*1E300\" es demasiado grande.";
        QTest::newRow("Exp overflow") << "Exp(1000.0)" << E::kDesbordamiento << "El resultado de la expresión \"Exp(1000.0)\" es demasiado grande.";
        QTest::newRow("\\ too large") << "1E20\\3" << E::kDesbordamiento
                                      << "La expresión \"1E20\\3\" lleva a \\ o Mod un número demasiado grande: 1E+20.";
    }
    void reportsWhatIsWrong()
    {
        QFETCH(QString, expresion);
        QFETCH(int, numero);
        QFETCH(QString, mensaje);
        try {
            // Parsing and calculating are both inside the try, since a syntax error and an error
            // in the row's values are checked in the same way. Reaching the next line means that
            // neither threw.
            EcuacionColumna(expresion).calcular(kFila);
            QFAIL("no error");
        } catch (const AppError& error) {
            // QCOMPARE leaves the test at the first mismatch, so when both differ it is the
            // message text that gets shown.
            QCOMPARE(error.description(), mensaje);
            QCOMPARE(error.number(), numero);
        }
    }

    // Parsed once, the expression works out each row with its own values.
    void oneExpressionServesEveryRow()
    {
        // (100 - 80) / 100 * 100 = 20 for the first row and (40 - 50) / 40 * 100 = -25 for the
        // second. The object is const, so working out one row must not alter it for the next.
        const EcuacionColumna e(QStringLiteral("((2)-(1))/(2)*100"));
        QCOMPARE(e.calcular(textos({QString(), QStringLiteral("80"), QStringLiteral("100")})), 20.0);
        QCOMPARE(e.calcular(textos({QString(), QStringLiteral("50"), QStringLiteral("40")})), -25.0);
        // This overload takes values already read as numbers. The missing value in column 0 does
        // no harm because the expression doesn't use it: (4 - 1) / 4 * 100 = 75.
        QCOMPARE(e.calcular(std::vector<std::optional<double>>{std::nullopt, 1.0, 4.0}), 75.0);
        QCOMPARE(e.columnas(), (std::vector<int>{1, 2}));
        // A missing value in a column the expression does use is an error, not a zero.
        QVERIFY_THROWS_EXCEPTION(AppError, e.calcular(std::vector<std::optional<double>>{0.0, std::nullopt, 4.0}));
    }

    // Only "(m)" as the column's number is written is column m.
    void columnsAreTheExactText_data()
    {
        QTest::addColumn<QString>("expresion");
        QTest::addColumn<std::vector<int>>("columnas");
        // The list comes in ascending order and not in order of appearance. The next row shows
        // that a repeated column is listed once.
        QTest::newRow("one") << "(3)/(2)*100" << std::vector<int>{2, 3};
        QTest::newRow("repeated") << "(1)+(1)*(0)" << std::vector<int>{0, 1};
        QTest::newRow("two digits") << "(12)+(1)" << std::vector<int>{1, 12};
        QTest::newRow("leading zero is a number") << "(03)+(0)" << std::vector<int>{0};
        QTest::newRow("blanks make a number") << "( 3 )" << std::vector<int>{};
        QTest::newRow("decimal is a number") << "(3.5)" << std::vector<int>{};
        // "Round(4)" reads column 4, while the 4.0 in the second call is a number and adds nothing
        // to the list.
        QTest::newRow("function's brackets") << "Round(4)+Round(4.0, 1)" << std::vector<int>{4};
    }
    void columnsAreTheExactText()
    {
        QFETCH(QString, expresion);
        QFETCH(std::vector<int>, columnas);
        QCOMPARE(EcuacionColumna(expresion).columnas(), columnas);
    }

    // A value reads as the grid shows it in the program's own convention, or as typed.
    void valuesReadInEitherConvention_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("comma decimal") << "es_AR" << "1.500,25" << "2" << "1.502,25";
        // In this locale the point separates thousands, yet in "1500.25" it doesn't stand where a
        // group would end, and it is read as the decimal mark. The last row does the same with a
        // typed comma under en_US.
        QTest::newRow("comma decimal, point typed") << "es_AR" << "1500.25" << "2" << "1.502,25";
        QTest::newRow("comma decimal, negative") << "es_AR" << "-1.500,25" << "2" << "-1.498,25";
        QTest::newRow("point decimal") << "en_US" << "1,500.25" << "2" << "1,502.25";
        QTest::newRow("point decimal, comma typed") << "en_US" << "1500,25" << "2" << "1,502.25";
    }
    void valuesReadInEitherConvention()
    {
        QFETCH(QString, locale);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, resultado);
        core::fijarLocalePrograma(QLocale(locale));
        // The locale is global to the program. The guard restores it even when the comparison
        // below fails and leaves the function early, so later tests still read "7,5" as 7.5.
        const auto restaurar = qScopeGuard([] { core::fijarLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); });
        const double r = EcuacionColumna(QStringLiteral("(1)+(2)")).calcular(textos({QString(), a, b}));
        // The sum is compared as formatted text, so the same locale is exercised both in reading
        // the values and in showing the result.
        QCOMPARE(core::formatoNumero(r, 2), resultado);
    }

    // On a total row an expression works from the row's totals: a division by zero there
    // shows 0, and a column with no total leaves the cell empty.
    void onATotalRow_data()
    {
        // An empty optional in the second column means a cell left blank, which is different from
        // a cell showing 0.
        QTest::addColumn<QString>("expresion");
        QTest::addColumn<std::optional<double>>("valor");
        QTest::newRow("totals") << "(1)/(2)*100" << std::optional<double>(75.0);
        QTest::newRow("divides by a zero total") << "(1)/(3)" << std::optional<double>(0.0);
        QTest::newRow("integer division by zero") << "(1)\\(3)" << std::optional<double>(0.0);
        QTest::newRow("a column with no total") << "(0)+(1)" << std::optional<double>();
        QTest::newRow("a column past the row") << "(9)" << std::optional<double>();
        // The root of -450 can't be calculated. On a total row this gives a blank cell, where
        // calcular would throw.
        QTest::newRow("no result") << "Sqr(-(1))" << std::optional<double>();
    }
    void onATotalRow()
    {
        QFETCH(QString, expresion);
        // Column 0 has no total, and the others give 450 / 600 * 100 = 75 in the first case.
        // Column 3 is the zero divisor.
        const std::vector<std::optional<double>> fila{std::nullopt, 450.0, 600.0, 0.0};
        // QTEST compares the result with the "valor" entry of the current table row, so that
        // column needs no QFETCH.
        QTEST(report_runner::valorEnTotal(EcuacionColumna(expresion), fila), "valor");
    }

    // A text made to exhaust the reader is refused with a message.
    void deepNestingIsRefused()
    {
        // The refusal comes from the constructor, as calcular isn't called. The brackets are
        // balanced, so depth is the only thing wrong with the text.
        QVERIFY_THROWS_EXCEPTION(AppError, EcuacionColumna(QString(200, QLatin1Char('(')) + QStringLiteral("1") + QString(200, QLatin1Char(')'))));
        // A run of signs counts as nesting too, even without brackets.
        QVERIFY_THROWS_EXCEPTION(AppError, EcuacionColumna(QString(200, QLatin1Char('-')) + QStringLiteral("1")));
        // Fifty levels must still work, so the limit has to stay above that and below 200. The
        // value is 1.5 because "(1)" would be a column, and the row given here is empty.
        QCOMPARE(EcuacionColumna(QString(50, QLatin1Char('(')) + QStringLiteral("1.5") + QString(50, QLatin1Char(')'))).calcular(QVector<QVariant>{}), 1.5);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// after it because a class with Q_OBJECT is defined in a .cpp.
QTEST_GUILESS_MAIN(TestEcuacionColumna)
#include "tst_ecuacion_columna.moc"
