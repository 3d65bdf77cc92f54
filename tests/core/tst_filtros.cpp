/*
 * Checks the keyboard filters first as plain functions, which take a key code and return the code
 * to type or 0 to drop it, and then installed on a QLineEdit that receives simulated keys. The
 * last test checks which boxes of a window the two clearing functions empty. ScriptedDialogs
 * collects the messages, so a test can tell a key refused with a warning from one dropped in
 * silence.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QWidget>

#include "core/FiltroTeclasWidget.h"
#include "core/FiltrosTeclado.h"
#include "core/LimpiarTextos.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;

class TestFiltros : public QObject {
    Q_OBJECT
private slots:
    void keyFilters_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("number");
        QTest::addColumn<bool>("letter");
        QTest::newRow("digit") << int('7') << true << false;
        QTest::newRow("minus") << int('-') << true << false;
        QTest::newRow("slash") << int('/') << true << false;
        // The comma passes both filters, while the point passes only the numeric one.
        QTest::newRow("comma") << int(',') << true << true;
        QTest::newRow("point") << int('.') << true << false;
        QTest::newRow("enter") << 13 << true << true;
        // Backspace arrives as code 8 and Enter as 13; a filter that dropped them would block
        // correcting or confirming the text. Tab, code 9, is refused by both.
        QTest::newRow("backspace") << 8 << true << true;
        QTest::newRow("letter") << int('a') << false << true;
        QTest::newRow("capital enye") << int(u'Ñ') << false << true;
        QTest::newRow("blank") << int(' ') << false << true;
        QTest::newRow("accented") << int(u'é') << false << false;
        QTest::newRow("tab") << 9 << false << false;
    }
    void keyFilters()
    {
        QFETCH(int, key);
        QFETCH(bool, number);
        QFETCH(bool, letter);
        test::ScriptedDialogs dialogs;
        QCOMPARE(core::Solo_Numeros(key), number ? key : 0);
        QCOMPARE(dialogs.shown.size(), number ? 0 : 1);
        if (!number) {
            QCOMPARE(dialogs.lastText(), QStringLiteral("Solo Puede Ingresar Numeros"));
            QCOMPARE(dialogs.lastTitle(), QStringLiteral("IMPORTANTE"));
        }
        QCOMPARE(core::Solo_Letras(key), letter ? key : 0);
        QCOMPARE(dialogs.shown.size(), number ? 0 : 1);  // letters are dropped silently
    }

    void decimalPointFollowsTheLocale_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<int>("typed");
        // A typed point becomes the separator passed in: with a comma as separator, 46 goes in and
        // 44 comes out.
        QTest::newRow("point on a comma locale") << int('.') << "," << int(',');
        QTest::newRow("point on a point locale") << int('.') << "." << int('.');
        QTest::newRow("comma stays") << int(',') << "," << int(',');
        QTest::newRow("digit") << int('7') << "," << int('7');
        QTest::newRow("letter dropped") << int('a') << "," << 0;
    }
    void decimalPointFollowsTheLocale()
    {
        QFETCH(int, key);
        QFETCH(QString, separador);
        test::ScriptedDialogs dialogs;
        QTEST(core::Solo_Numeros_Decimal(key, separador), "typed");
    }

    void typedKeysPassThroughTheFilter()
    {
        test::ScriptedDialogs dialogs;
        QLineEdit numbers;
        core::aplicarSoloNumeros(&numbers);
        // The a is dropped with one message and the keys after it still go in, so 12a,5 leaves
        // 12,5.
        QTest::keyClicks(&numbers, QStringLiteral("12a,5"));
        QCOMPARE(numbers.text(), QStringLiteral("12,5"));
        QCOMPARE(dialogs.shown.size(), 1);
        QTest::keyClick(&numbers, Qt::Key_Backspace);
        QCOMPARE(numbers.text(), QStringLiteral("12,"));

        QLineEdit letters;
        core::aplicarSoloLetras(&letters);
        QTest::keyClicks(&letters, QStringLiteral("Pe3"));
        // The ñ is sent as the text of an unknown key, so the filter has to judge it by that text
        // and not by a key code.
        QTest::sendKeyEvent(QTest::Click, &letters, Qt::Key_unknown, QStringLiteral("ñ"), Qt::NoModifier);
        QTest::keyClicks(&letters, QStringLiteral("a"));
        QCOMPARE(letters.text(), QStringLiteral("Peña"));
    }

    void clearingTextBoxes()
    {
        QWidget window;
        auto* plain = new QLineEdit(QStringLiteral("a"), &window);
        auto* flat = new QLineEdit(QStringLiteral("b"), &window);
        flat->setProperty("cajaPlana", true);
        auto* masked = new QLineEdit(&window);
        masked->setInputMask(QStringLiteral("(99999)"));
        masked->setText(QStringLiteral("12345"));
        auto* combo = new QComboBox(&window);
        // An editable QComboBox and a QSpinBox each contain a QLineEdit of their own. Clearing
        // every line edit found under the window would empty these too, so both must keep their
        // values.
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("c"));
        auto* spin = new QSpinBox(&window);
        spin->setValue(4);

        core::Limpiar_Cajas_Texto(&window);
        QCOMPARE(plain->text(), QString());
        QCOMPARE(flat->text(), QStringLiteral("b"));

        // Filled again because the first call emptied it. The second function also clears the box
        // marked cajaPlana, which the first one skips; the box with an input mask keeps its digits
        // through both.
        plain->setText(QStringLiteral("a"));
        core::Limpiar_Textos(&window);
        QCOMPARE(plain->text(), QString());
        QCOMPARE(flat->text(), QString());
        QCOMPARE(masked->text(), QStringLiteral("(12345)"));
        QCOMPARE(combo->currentText(), QStringLiteral("c"));
        QCOMPARE(spin->value(), 4);
    }
};

QTEST_MAIN(TestFiltros)
#include "tst_filtros.moc"
