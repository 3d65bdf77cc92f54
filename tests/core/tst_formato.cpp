/*
 * Checks how numbers, prices and dates become text and how typed text becomes numbers and dates
 * again. Format and leerNumero receive their locale as an argument. leerNumeroTecleado, the price
 * and amount formats and Separador_Decimal use the one set by fijarLocalePrograma, which holds for
 * the whole program, so each test that depends on it sets it first. Reading functions return an
 * empty optional for text they refuse, while enteroBancario throws an AppError.
 */
#include <cmath>
#include <limits>

#include <QTest>

#include "core/Formato.h"
#include "core/FormatoTipos.h"
#include "platform/base/AppError.h"

using namespace forrax;

class TestFormato : public QObject {
    Q_OBJECT
private slots:
    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        const QString en = QStringLiteral("en_US");
        const QString es = QStringLiteral("es_AR");
        QTest::newRow("whole, grouped") << 1234567.0 << "#,##0" << en << "1,234,567";
        QTest::newRow("whole, Spanish") << 1234567.0 << "#,##0" << es << "1.234.567";
        QTest::newRow("two decimals, Spanish") << 1234.5 << "#,##0.00" << es << "1.234,50";
        QTest::newRow("three decimals") << 0.35 << "#,##0.000" << en << "0.350";
        // The double nearest to 2.675 lies slightly below it, so rounding the stored binary value
        // would give 2.67. Expecting 2.68 means the half is judged on the decimal digits as
        // written.
        QTest::newRow("half away from zero") << 2.675 << "#,##0.00" << en << "2.68";
        QTest::newRow("negative half away") << -2.675 << "#,##0.00" << en << "-2.68";
        QTest::newRow("half of whole") << 0.5 << "#,##0" << en << "1";
        // Format takes halves away from zero, 2.5 to 3, while enteroBancario below takes the same
        // 2.5 to 2. The two are not interchangeable.
        QTest::newRow("half of whole, 2.5") << 2.5 << "#,##0" << en << "3";
        // Rounding to three decimals carries 999.9996 up to 1000, so the grouping has to be done
        // after the rounding or the thousands mark would be missing.
        QTest::newRow("carry into thousands") << 999.9996 << "#,##0.000" << es << "1.000,000";
        // The sign is dropped when the digits shown are all zero.
        QTest::newRow("negative rounding to zero") << -0.0004 << "#,##0.000" << en << "0.000";
        QTest::newRow("ungrouped pattern") << 1234.5 << "0.00" << es << "1234,50";
        QTest::newRow("large") << 1e15 << "#,##0" << en << "1,000,000,000,000,000";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        const QLocale l(locale);
        QCOMPARE(core::Format(value, pattern, l), expected);
        // What is shown reads back as the number shown.
        const std::optional<double> back = core::leerNumero(expected, l);
        // Leaves the test before an empty optional is dereferenced. The comparison that follows is
        // between texts and not values, because rounding loses digits: 999.9996 is shown as
        // 1.000,000 and reads back as 1000.
        QVERIFY(back.has_value());
        QCOMPARE(core::Format(*back, pattern, l), expected);
    }

    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("expected");
        QTest::newRow("Spanish grouped") << "1.234,5" << "es_AR" << true << 1234.5;
        QTest::newRow("Spanish plain comma") << "12,75" << "es_AR" << true << 12.75;
        QTest::newRow("English grouped") << "1,234.5" << "en_US" << true << 1234.5;
        QTest::newRow("negative") << "-3,5" << "es_AR" << true << -3.5;
        QTest::newRow("blank") << "  " << "en_US" << false << 0.0;
        QTest::newRow("letters") << "12a" << "en_US" << false << 0.0;
        QTest::newRow("Spanish groups of millions") << "-1.234.567,5" << "es_AR" << true << -1234567.5;
        // In es_AR the comma opens the decimals, so a point after it cannot be a thousands mark
        // and the whole text is refused instead of being read up to that point.
        QTest::newRow("Spanish mark in the decimals") << "1,234.5" << "es_AR" << false << 0.0;
        // Groups after the first mark must have exactly three digits: 34 is too short here, and
        // 2345 in the English row is too long.
        QTest::newRow("Spanish group of two") << "12.34,5" << "es_AR" << false << 0.0;
        QTest::newRow("English marks the other way") << "1.234,5" << "en_US" << false << 0.0;
        QTest::newRow("English group of four") << "1,2345" << "en_US" << false << 0.0;
    }
    void parsing()
    {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(bool, valid);
        QFETCH(double, expected);
        const std::optional<double> value = core::leerNumero(text, QLocale(locale));
        QCOMPARE(value.has_value(), valid);
        // Rows that are not valid carry 0.0 only to fill the column; there is no value to compare.
        if (valid)
            QCOMPARE(*value, expected);
    }

    // Typed numbers read alike whichever mark the user takes for the decimal point.
    void typedNumbers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("expected");
        // These cases give the same result under both locales. The locale goes into the row name
        // to keep the names distinct, as in "es_AR comma" and "C comma".
        for (const char* locale : {"es_AR", "C"}) {
            const auto row = [locale](const char* caso, const char* text, bool valid, double expected) {
                QTest::addRow("%s %s", locale, caso) << QString::fromLatin1(locale) << QString::fromLatin1(text)
                                                     << valid << expected;
            };
            row("comma", "12,5", true, 12.5);
            // In es_AR the point is the thousands mark, but a single 5 after it cannot be a group,
            // so it is taken as the decimal point. In C the comma of 12,5 is treated the same way.
            row("point", "12.5", true, 12.5);
            row("negative", "-0,35", true, -0.35);
            row("letters", "abc0,35", false, 0);
            row("empty", " ", false, 0);
            // What Qt reads as no number or an endless one is no number typed.
            row("nan", "nan", false, 0);
            row("inf", "inf", false, 0);
            row("-inf", "-inf", false, 0);
            // The largest double is about 1.8e308, so this text overflows to infinity and is
            // refused like the rows above.
            row("past every double", "1e400", false, 0);
        }
        QTest::newRow("es_AR grouped with decimals") << "es_AR" << "1.234,5" << true << 1234.5;
        // Three digits after the mark make a valid group, so the locale's grouping wins and the
        // result is 1440, not 1.44.
        QTest::newRow("es_AR grouped whole") << "es_AR" << "1.440" << true << 1440.0;
        QTest::newRow("C grouped with decimals") << "C" << "1,234.5" << true << 1234.5;
        QTest::newRow("C grouped whole") << "C" << "1,440" << true << 1440.0;
        // A group of thousands never starts with 0: these are fractions, never 125.
        QTest::newRow("es_AR leading zero point") << "es_AR" << "0.125" << true << 0.125;
        QTest::newRow("es_AR negative leading zero") << "es_AR" << "-0.125" << true << -0.125;
        QTest::newRow("C leading zero comma") << "C" << "0,125" << true << 0.125;
        // What the locale does not write is no number, rather than a number of other digits.
        QTest::newRow("C Spanish grouping") << "C" << "1.234,5" << false << 0.0;
        QTest::newRow("es_AR English grouping") << "es_AR" << "1,234.5" << false << 0.0;
        QTest::newRow("es_AR two points") << "es_AR" << "12.34.5" << false << 0.0;
    }
    void typedNumbers()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, expected);
        core::fijarLocalePrograma(QLocale(locale));
        const std::optional<double> value = core::leerNumeroTecleado(text);
        QCOMPARE(value.has_value(), valid);
        if (valid)
            QCOMPARE(*value, expected);
    }

    // In a box that turns a typed "." into the decimal separator, "." is the decimal point.
    void typedNumbersWithDecimalPoint_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("es_AR share") << "es_AR" << "33.333" << 33.333;
        // The same text gives 1440 in the test above. Passing MarcaTecleada::PuntoDecimal is what
        // changes it to 1.44.
        QTest::newRow("es_AR whole-looking") << "es_AR" << "1.440" << 1.44;
        // The comma further on shows that the point was grouping, so the option does not turn
        // every point into a decimal mark.
        QTest::newRow("es_AR grouped with decimals") << "es_AR" << "1.234,5" << 1234.5;
        QTest::newRow("es_AR comma") << "es_AR" << "33,333" << 33.333;
        QTest::newRow("C point") << "C" << "33.333" << 33.333;
        // In C the point already is the decimal mark and the comma keeps grouping, so this is
        // 33333. The leading zero in the next row still makes its comma a decimal one.
        QTest::newRow("C comma groups") << "C" << "33,333" << 33333.0;
        QTest::newRow("C leading zero comma") << "C" << "0,125" << 0.125;
    }
    void typedNumbersWithDecimalPoint()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, expected);
        core::fijarLocalePrograma(QLocale(locale));
        const std::optional<double> value = core::leerNumeroTecleado(text, core::MarcaTecleada::PuntoDecimal);
        QVERIFY(value.has_value());
        QCOMPARE(*value, expected);
    }

    void wholeNumbersRoundHalfToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("expected");
        // Exact halves go to the even neighbour: 2.5 to 2, 3.5 to 4 and -2.5 to -2. Just past the
        // half, 2.51 goes to the nearest, 3.
        QTest::newRow("2.5") << 2.5 << qint64(2);
        QTest::newRow("3.5") << 3.5 << qint64(4);
        QTest::newRow("-2.5") << -2.5 << qint64(-2);
        QTest::newRow("2.51") << 2.51 << qint64(3);
        QTest::newRow("0.49") << 0.49 << qint64(0);
    }
    void wholeNumbersRoundHalfToEven()
    {
        QFETCH(double, value);
        QFETCH(qint64, expected);
        QCOMPARE(core::enteroBancario(value), expected);
    }

    // A value past the whole numbers is refused as an overflow, never cast.
    void wholeNumbersPastTheRangeAreAnOverflow()
    {
        // 0x1p63 is 9223372036854775808, one more than the largest qint64. Comparisons of NaN with
        // a limit are all false, so a test for too large or too small would let it through.
        for (const double value : {std::nan(""), std::numeric_limits<double>::infinity(), 1e30, -1e30, 0x1p63}) {
            try {
                core::enteroBancario(value);
                // Reached only if nothing was thrown; it fails the test and names the value that
                // was accepted.
                QFAIL(qPrintable(QString::number(value)));
            } catch (const AppError& e) {
                QCOMPARE(e.number(), 6);
            }
        }
        // The lower limit is a valid result: -2 to the 63rd is exactly the smallest qint64, so the
        // range is closed below and open above.
        QCOMPARE(core::enteroBancario(-0x1p63), std::numeric_limits<qint64>::min());
    }

    void dates()
    {
        QCOMPARE(core::formatoFecha(QDate(2026, 3, 7)), QStringLiteral("07/03/2026"));
        // Day and month may be typed with one digit, though formatoFecha writes two. A day the
        // month lacks, such as 31/02, and the year-first order both give an empty optional.
        QCOMPARE(core::leerFecha(QStringLiteral("7/3/2026")), std::optional<QDate>(QDate(2026, 3, 7)));
        QCOMPARE(core::leerFecha(QStringLiteral("31/02/2026")), std::optional<QDate>());
        QCOMPARE(core::leerFecha(QStringLiteral("2026-03-07")), std::optional<QDate>());
    }

    // A unit price per kilogram keeps the decimals it has: at least three, at most the four
    // a price is kept with.
    void unitPricesKeepTheirDecimals_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("precio");
        QTest::addColumn<QString>("texto");
        QTest::newRow("es_AR two decimals") << "es_AR" << 3.25 << "$ 3,250";
        QTest::newRow("es_AR four decimals") << "es_AR" << 0.3575 << "$ 0,3575";
        // 40 / 3 has endless decimals and is cut to four by rounding: 13,3333.
        QTest::newRow("es_AR a worked-out mean") << "es_AR" << 40.0 / 3 << "$ 13,3333";
        // Rounded to four decimals this is 2.0000; the fourth is then zero and is left out, which
        // gives 2,000.
        QTest::newRow("es_AR past the fourth decimal") << "es_AR" << 2.00004 << "$ 2,000";
        QTest::newRow("es_AR thousands") << "es_AR" << 1234.5 << "$ 1.234,500";
        QTest::newRow("C two decimals") << "C" << 3.25 << "$ 3.250";
        QTest::newRow("C four decimals") << "C" << 0.3575 << "$ 0.3575";
    }
    void unitPricesKeepTheirDecimals()
    {
        QFETCH(QString, locale);
        QFETCH(double, precio);
        core::fijarLocalePrograma(QLocale(locale));
        QTEST(core::formatoPrecioKg(precio), "texto");
    }

    // An amount below zero carries its sign before the currency, in every locale.
    void negativeAmountsCarryTheirSignFirst_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("pesos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("es_AR") << "es_AR" << -1090.0 << "-$ 1.090,00";
        QTest::newRow("C") << "C" << -1090.0 << "-$ 1,090.00";
        // The sign is decided after rounding: -0.001 becomes 0.00 and is shown without a minus.
        QTest::newRow("es_AR rounded to 0") << "es_AR" << -0.001 << "$ 0,00";
        QTest::newRow("C positive") << "C" << 1090.0 << "$ 1,090.00";
    }
    void negativeAmountsCarryTheirSignFirst()
    {
        QFETCH(QString, locale);
        QFETCH(double, pesos);
        core::fijarLocalePrograma(QLocale(locale));
        QTEST(core::formatoPesos(pesos), "texto");
    }

    void decimalSeparatorFollowsTheProgramLocale()
    {
        core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR")));
        QCOMPARE(core::Separador_Decimal(), QStringLiteral(","));
        QCOMPARE(core::formatoNumero(1234.5, 2), QStringLiteral("1.234,50"));
        QCOMPARE(core::formatoPesos(1234.5), QStringLiteral("$ 1.234,50"));
        // The second argument is the number of decimals; without it an amount gets two.
        QCOMPARE(core::formatoPesos(0.357, 3), QStringLiteral("$ 0,357"));
        // Changing the locale halfway shows that Separador_Decimal follows the current one and
        // does not keep its first answer.
        core::fijarLocalePrograma(QLocale(QStringLiteral("en_US")));
        QCOMPARE(core::Separador_Decimal(), QStringLiteral("."));
    }
};

QTEST_GUILESS_MAIN(TestFormato)
#include "tst_formato.moc"
