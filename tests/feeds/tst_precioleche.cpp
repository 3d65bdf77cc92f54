/*
 * Drives the milk price window and the two functions beneath it, the key filter and the reader of
 * list entries. A window case loads the form, puts a text into the combo box by keys or directly,
 * clicks the save button and then reads Precio_Leche back by SQL over the program's shared
 * connection. The init and cleanup slots open and close that connection around each case, and the
 * cases rely on finding the price table empty. Messages are collected by a ScriptedDialogs object
 * created before the form.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/Acceso.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "core/Guardar_Precio_Leche.h"
#include "feeds/FrmPrecioLeche.h"
#include "feeds/PreciosLeche.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;

class TestPrecioLeche : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and again before each data row, so a price saved
    // by one row cannot change the row count of the next.
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
    }
    // Runs after a failed case too, so the connection is closed before init uses the same folder
    // again.
    void cleanup() { core::globales().conexion.close(); }

    void keysOfThePriceBox_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("separador");
        // The key to pass on to the box, where 0 means that the key is dropped.
        QTest::addColumn<int>("resultado");
        // The point is the one key that is translated: it becomes the separator passed in, so with
        // "," it turns into a comma and with "." it stays a point.
        QTest::newRow("point to comma") << int('.') << "," << int(',');
        QTest::newRow("comma stays") << int(',') << "," << int(',');
        QTest::newRow("point with point locale") << int('.') << "." << int('.');
        QTest::newRow("digit") << int('7') << "," << int('7');
        QTest::newRow("blank") << int(' ') << "," << int(' ');
        QTest::newRow("letter dropped") << int('a') << "," << 0;
        QTest::newRow("minus dropped") << int('-') << "," << 0;
    }
    void keysOfThePriceBox()
    {
        QFETCH(int, tecla);
        QFETCH(QString, separador);
        QFETCH(int, resultado);
        QCOMPARE(feeds::teclaPrecio(tecla, separador), resultado);
    }

    // With no price stored, the list and the box are empty. Saving the blank box counts as a price
    // of 0 and reports success, unlike a text that is not a number, which is refused.
    void anEmptyTableSavesZero()
    {
        test::ScriptedDialogs dialogs;
        feeds::FrmPrecioLeche w;
        w.show();
        w.Form_Load();
        QCOMPARE(w.txtpre->count(), 0);
        QCOMPARE(w.txtpre->currentText(), QString());
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("El Precio se Modificó Correctamente"));
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT Precio FROM Precio_Leche")).toDouble(), 0.0);
    }

    // Three days give three entries, newest first, even though 20 appears twice. The price alone
    // cannot tell the first day from the last, so the date at the start of entry 0 is checked as
    // well.
    void theCurrentPriceIsTheLatestDaysOne()
    {
        db::Conexion& c = core::conexion();
        const QDate hoy = QDate::currentDate();
        core::Guardar_Precio_Leche(c, 20, hoy.addDays(-30));
        core::Guardar_Precio_Leche(c, 25, hoy.addDays(-20));
        core::Guardar_Precio_Leche(c, 20, hoy.addDays(-10));  // an earlier value set again is current
        feeds::FrmPrecioLeche w;
        w.Form_Load();
        QCOMPARE(w.txtpre->count(), 3);
        QVERIFY(w.txtpre->itemText(0).startsWith(core::formatoFecha(hoy.addDays(-10))));
        QCOMPARE(w.precio, 20.0);
        QCOMPARE(w.txtpre->currentText(), QStringLiteral("20,000"));
    }

    // Of the keys "25.5x" the point becomes a comma and the x is dropped, which leaves "25,5",
    // saved as 25.5.
    void aPriceTypedWithACommaIsSavedOncePerDay()
    {
        test::ScriptedDialogs dialogs;
        feeds::FrmPrecioLeche w;
        w.show();
        w.Form_Load();
        w.txtpre->lineEdit()->clear();
        QTest::keyClicks(w.txtpre->lineEdit(), QStringLiteral("25.5x"));
        QCOMPARE(w.txtpre->currentText(), QStringLiteral("25,5"));
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT Precio FROM Precio_Leche")).toDouble(), 25.5);

        // A second save on the same day replaces that day's row: the count stays 1 while the price
        // goes from 25.5 to 1234.5. This text has both signs, so the point groups thousands and
        // the comma marks the decimals.
        feeds::FrmPrecioLeche otra;
        otra.show();
        otra.Form_Load();
        otra.txtpre->setEditText(QStringLiteral("1.234,500"));
        QTest::mouseClick(otra.cmdgrabar, Qt::LeftButton);
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM Precio_Leche")).toInt(), 1);
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT Precio FROM Precio_Leche")).toDouble(), 1234.5);
    }

    // Keys go to the combo box, as a user types them; letters never reach the text.
    // A price that got in without the keys (pasted) reads "." as the decimal point too, as
    // the keys make it: never a thousand times the price.
    void aPriceTypedInEitherLocaleIsSaved_data()
    {
        QTest::addColumn<QString>("locale");
        // True sets the text directly and skips the key filter; false sends it key by key.
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<QString>("teclas");
        // The text expected in the box before saving. Pasted text stays as it came, so the save
        // itself has to make sense of either separator.
        QTest::addColumn<QString>("enLaCaja");
        QTest::addColumn<double>("guardado");
        QTest::newRow("es_AR comma") << "es_AR" << false << "12,5" << "12,5" << 12.5;
        QTest::newRow("es_AR point") << "es_AR" << false << "12.5" << "12,5" << 12.5;
        QTest::newRow("es_AR letters") << "es_AR" << false << "abc0,35" << "0,35" << 0.35;
        // A lone point is a decimal point even with three digits after it: 25.125, not 25125.
        QTest::newRow("es_AR pasted three decimals") << "es_AR" << true << "25.125" << "25.125" << 25.125;
        QTest::newRow("es_AR pasted leading 0") << "es_AR" << true << "0.125" << "0.125" << 0.125;
        QTest::newRow("es_AR pasted grouped") << "es_AR" << true << "1.234,5" << "1.234,5" << 1234.5;
        // A comma is not translated on a point locale, yet the save still reads it as the decimal
        // sign.
        QTest::newRow("C comma") << "C" << false << "12,5" << "12,5" << 12.5;
        QTest::newRow("C point") << "C" << false << "12.5" << "12.5" << 12.5;
        QTest::newRow("C letters") << "C" << false << "abc0,35" << "0,35" << 0.35;
        QTest::newRow("C pasted three decimals") << "C" << true << "25.125" << "25.125" << 25.125;
        QTest::newRow("C pasted leading 0") << "C" << true << "0,125" << "0,125" << 0.125;
    }
    void aPriceTypedInEitherLocaleIsSaved()
    {
        QFETCH(QString, locale);
        QFETCH(bool, pegado);
        QFETCH(QString, teclas);
        QFETCH(QString, enLaCaja);
        QFETCH(double, guardado);
        // Set before the form is built, so that loading, key filtering and saving all run under
        // the locale of this row.
        core::fijarLocalePrograma(QLocale(locale));
        test::ScriptedDialogs dialogs;
        feeds::FrmPrecioLeche w;
        w.show();
        w.Form_Load();
        if (pegado)
            w.txtpre->setEditText(teclas);
        else
            QTest::keyClicks(w.txtpre, teclas);
        QCOMPARE(w.txtpre->currentText(), enLaCaja);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("El Precio se Modificó Correctamente"));
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT Precio FROM Precio_Leche")).toDouble(), guardado);
    }

    // A text that got in without the keys (pasted) and is not a number is not saved as 0.
    void aTextThatIsNotANumberIsRefused_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("es_AR") << "es_AR";
        QTest::newRow("C") << "C";
    }
    void aTextThatIsNotANumberIsRefused()
    {
        QFETCH(QString, locale);
        core::fijarLocalePrograma(QLocale(locale));
        test::ScriptedDialogs dialogs;
        feeds::FrmPrecioLeche w;
        w.show();
        w.Form_Load();
        w.txtpre->setEditText(QStringLiteral("abc0,35"));
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        // Exactly one message means that no success text follows the warning.
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastText(), QStringLiteral("El valor de \"Precio\" no es un número."));
        QCOMPARE(dialogs.shown.last().icon, MsgIcon::Warning);
        // The refused text stays in the open window for the user to correct, and no row is
        // written.
        QCOMPARE(w.txtpre->currentText(), QStringLiteral("abc0,35"));
        QVERIFY(w.isVisible());
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM Precio_Leche")).toInt(), 0);
    }

    // The result is the text after the currency sign, still grouped and not yet a number.
    void anEntryOfTheListGivesItsPrice()
    {
        QCOMPARE(feeds::precioDeEntrada(QStringLiteral("01/02/2026 | $ 1.234,500")), QStringLiteral("1.234,500"));
    }

private:
    // One folder serves the whole run; it is removed when the test object is destroyed, after the
    // last cleanup.
    QTemporaryDir datos_;
};

QTEST_MAIN(TestPrecioLeche)
#include "tst_precioleche.moc"
