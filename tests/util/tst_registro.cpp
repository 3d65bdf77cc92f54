/*
 * Exercises cRegistro, a store of keys and typed values laid out like the Windows registry but
 * kept in a file. The tests share one path, which is emptied before each run, and build their own
 * keys under a root number. An instance carries no data from call to call, so a second one on the
 * same path sees what the first wrote. A key has to be created before values go into it. Most
 * failures answer false, an invalid QVariant or -1, while a value that cannot become an integer
 * raises an error number.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/Errores.h"
#include "util/cRegistro.h"

using namespace forrax;
using forrax::util::cRegistro;

namespace {

constexpr quint32 HKCU = cRegistro::HKEY_CURRENT_USER;
// Three levels deep: creating it also creates Software and Software\Forrax, which the listing and
// deleting tests rely on.
const QString kClave = QStringLiteral("Software\\Forrax\\Pleniter");

}  // namespace

class TestRegistro : public QObject {
    Q_OBJECT
private:
    // Lives as long as the test object, so all tests work in the same folder.
    QTemporaryDir dir_;
    QString archivo() const { return dir_.filePath(QStringLiteral("Registro.ini")); }

private slots:
    // Qt Test calls this before each test function and before each data row. Without it, values
    // left by an earlier row would upset the counts of 1 expected from EnumValue.
    void init() { QFile::remove(archivo()); }

    // In each row, valor is what gets written and leido what must come back, type included. They
    // differ where tipo forces a conversion, as when the text "3306" is read back as the integer
    // 3306.
    void valuesRoundTrip_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<qint32>("tipo");
        QTest::addColumn<QVariant>("leido");

        QTest::newRow("text") << "Nombre" << QVariant(QStringLiteral("Forrax")) << cRegistro::kTexto
                              << QVariant(QStringLiteral("Forrax"));
        // Gathers characters that a text file format could treat as its own syntax, blanks at both
        // ends that trimming would lose, and a character that takes two UTF-16 units.
        const QString dificil = QStringLiteral("  a, b; \"c\" = d\\e/f %20 @x\r\nñandú 🐄  ");
        QTest::newRow("text with separators, quotes, line breaks and spaces")
            << "Difícil" << QVariant(dificil) << cRegistro::kTexto << QVariant(dificil);
        QTest::newRow("empty text") << "Vacio" << QVariant(QString()) << cRegistro::kTexto << QVariant(QString());
        QTest::newRow("a number written as text stays text") << "Texto" << QVariant(12) << cRegistro::kTexto
                                                             << QVariant(QStringLiteral("12"));
        // The lowest 32-bit integer, written as a subtraction because the literal 2147483648 does
        // not fit in an int before the minus sign is applied.
        QTest::newRow("32-bit integer") << "Veces" << QVariant(-2147483647 - 1) << cRegistro::kEntero32
                                        << QVariant(qint32(-2147483647 - 1));
        QTest::newRow("integer from a text") << "Puerto" << QVariant(QStringLiteral("3306")) << cRegistro::kEntero32
                                             << QVariant(qint32(3306));
        QTest::newRow("the unnamed value") << "" << QVariant(QStringLiteral("por defecto")) << cRegistro::kTexto
                                           << QVariant(QStringLiteral("por defecto"));
        // Slash, backslash and percent sign must stay part of the value's name and not be read as
        // a key path or an escape.
        QTest::newRow("a name with separators") << "a/b\\c%d" << QVariant(7) << cRegistro::kEntero32
                                                << QVariant(qint32(7));
    }

    void valuesRoundTrip()
    {
        QFETCH(QString, nombre);
        QFETCH(QVariant, valor);
        QFETCH(qint32, tipo);
        QFETCH(QVariant, leido);
        cRegistro r(archivo());
        QVERIFY(r.CreateNewKey(HKCU, kClave));
        QVERIFY(r.SetValue(HKCU, kClave, nombre, valor, tipo));
        // Read by another instance: nothing is kept between calls but the file.
        const QVariant v = cRegistro(archivo()).QueryValue(HKCU, kClave, nombre);
        // QVariant equality accepts numbers of different types, such as an int 7 and a 64-bit 7,
        // so the type needs a check of its own.
        QCOMPARE(v.metaType(), leido.metaType());
        QCOMPARE(v, leido);
        QStringList nombres;
        // EnumValue returns the count and fills the list. The name has to come back exactly as it
        // was given.
        QCOMPARE(r.EnumValue(HKCU, kClave, nombres), 1);
        QCOMPARE(nombres, QStringList{nombre});
    }

    void rewritingAValueReplacesIt()
    {
        cRegistro r(archivo());
        QVERIFY(r.CreateNewKey(HKCU, kClave));
        QVERIFY(r.SetValue(HKCU, kClave, QStringLiteral("Dato"), QStringLiteral("uno"), cRegistro::kTexto));
        // The new spelling hits the same value and replaces both its data and its type, from text
        // to integer. The listing below still shows the first spelling, "Dato".
        QVERIFY(r.SetValue(HKCU, kClave, QStringLiteral("DATO"), 2, cRegistro::kEntero32));
        QCOMPARE(r.QueryValue(HKCU, kClave, QStringLiteral("dato")), QVariant(qint32(2)));
        QStringList nombres;
        QCOMPARE(r.EnumValue(HKCU, kClave, nombres), 1);
        QCOMPARE(nombres, QStringList{QStringLiteral("Dato")});
    }

    void namesMatchWithoutRegardToCase()
    {
        cRegistro r(archivo());
        QVERIFY(r.CreateNewKey(HKCU, kClave));
        // The path differs only in case, so it joins the existing Software\Forrax and adds a
        // second subkey beside Pleniter instead of starting a new branch.
        QVERIFY(r.CreateNewKey(HKCU, QStringLiteral("SOFTWARE\\forrax\\Otra")));
        QStringList nombres;
        QCOMPARE(r.EnumKey(HKCU, QStringLiteral("software\\FORRAX"), nombres), 2);
        // Sorted first, so the test does not depend on the order in which keys are listed.
        nombres.sort();
        QCOMPARE(nombres, (QStringList{QStringLiteral("Otra"), QStringLiteral("Pleniter")}));
        QVERIFY(r.SetValue(HKCU, QStringLiteral("software\\forrax\\pleniter"), QStringLiteral("X"), QStringLiteral("y"),
                           cRegistro::kTexto));
        QCOMPARE(r.QueryValue(HKCU, kClave, QStringLiteral("x")), QVariant(QStringLiteral("y")));
    }

    void rootsAreApart()
    {
        cRegistro r(archivo());
        QVERIFY(r.CreateNewKey(cRegistro::HKEY_LOCAL_MACHINE, kClave));
        QVERIFY(r.SetValue(cRegistro::HKEY_LOCAL_MACHINE, kClave, QStringLiteral("A"), 1, cRegistro::kEntero32));
        QVERIFY(!r.QueryValue(HKCU, kClave, QStringLiteral("A")).isValid());
        QStringList nombres;
        // With no path given, the root itself is listed. A known root that holds no keys answers
        // 0, whereas the unknown root number below answers -1 and refuses new keys.
        QCOMPARE(r.EnumKey(cRegistro::HKEY_USERS, {}, nombres), 0);
        QCOMPARE(r.EnumKey(cRegistro::HKEY_LOCAL_MACHINE, {}, nombres), 1);
        QCOMPARE(nombres, QStringList{QStringLiteral("Software")});
        QVERIFY(!r.CreateNewKey(0x80000009, kClave));
        QCOMPARE(r.EnumKey(0x80000009, {}, nombres), -1);
    }

    void keysWithoutValuesAndTheirListing()
    {
        cRegistro r(archivo());
        QVERIFY(r.CreateNewKey(HKCU, kClave));
        QVERIFY(r.CreateNewKey(HKCU, kClave));  // again: it exists
        // The leftover entry shows that EnumKey empties the list even when it finds nothing to
        // add.
        QStringList nombres{QStringLiteral("stale")};
        QCOMPARE(r.EnumKey(HKCU, kClave, nombres), 0);
        QVERIFY(nombres.isEmpty());
        QCOMPARE(r.EnumValue(HKCU, kClave, nombres), 0);
        QCOMPARE(r.EnumKey(HKCU, QStringLiteral("Software"), nombres), 1);
        QCOMPARE(nombres, QStringList{QStringLiteral("Forrax")});
        // -1 means that the key does not exist, as opposed to 0 for a key with nothing in it. The
        // list is emptied in this case too.
        QCOMPARE(r.EnumKey(HKCU, QStringLiteral("Software\\Nada"), nombres), -1);
        QVERIFY(nombres.isEmpty());
        QCOMPARE(r.EnumValue(HKCU, QStringLiteral("Software\\Nada"), nombres), -1);
    }

    void longValuesAreListed()
    {
        cRegistro r(archivo());
        QVERIFY(r.CreateNewKey(HKCU, kClave));
        // A value of 600 characters must neither be cut nor keep itself or its short neighbour out
        // of the listing.
        QVERIFY(r.SetValue(HKCU, kClave, QStringLiteral("Largo"), QString(600, QLatin1Char('x')), cRegistro::kTexto));
        QVERIFY(r.SetValue(HKCU, kClave, QStringLiteral("Corto"), QStringLiteral("x"), cRegistro::kTexto));
        QStringList nombres;
        QCOMPARE(r.EnumValue(HKCU, kClave, nombres), 2);
        nombres.sort();
        QCOMPARE(nombres, (QStringList{QStringLiteral("Corto"), QStringLiteral("Largo")}));
        QCOMPARE(r.QueryValue(HKCU, kClave, QStringLiteral("Largo")).toString().size(), 600);
    }

    void failuresAnswerFalseOrEmpty()
    {
        cRegistro r(archivo());
        // SetValue does not create the key it is given; the same key has to be made with
        // CreateNewKey first.
        QVERIFY(!r.SetValue(HKCU, kClave, QStringLiteral("A"), QStringLiteral("x"), cRegistro::kTexto));
        QVERIFY(r.CreateNewKey(HKCU, kClave));
        // Type 2 is neither of the two types used here and is refused. The query that follows
        // confirms that nothing was stored.
        QVERIFY(!r.SetValue(HKCU, kClave, QStringLiteral("A"), QStringLiteral("x"), 2));
        QVERIFY(!r.QueryValue(HKCU, kClave, QStringLiteral("A")).isValid());
        QVERIFY(!r.QueryValue(HKCU, QStringLiteral("Software\\Nada"), QStringLiteral("A")).isValid());
        QVERIFY(!r.DeleteValue(HKCU, kClave, QStringLiteral("A")));
        QVERIFY(!r.DeleteValue(HKCU, QStringLiteral("Software\\Nada"), QStringLiteral("A")));
        QVERIFY(!r.DeleteKey(HKCU, QStringLiteral("Software\\Nada")));
        // A root cannot be deleted.
        QVERIFY(!r.DeleteKey(HKCU, {}));
    }

    void valuesThatAreNotIntegersRaise()
    {
        cRegistro r(archivo());
        QVERIFY(r.CreateNewKey(HKCU, kClave));
        // Text that is no number raises 13, and 3e9, which is above 2147483647, raises 6. The
        // query afterwards shows that neither attempt left a value behind.
        QCOMPARE(test::errorNumber([&] { r.SetValue(HKCU, kClave, "N", QStringLiteral("diez"), cRegistro::kEntero32); }),
                 13);
        QCOMPARE(test::errorNumber([&] { r.SetValue(HKCU, kClave, "N", 3e9, cRegistro::kEntero32); }), 6);
        QVERIFY(!r.QueryValue(HKCU, kClave, QStringLiteral("N")).isValid());
        // A fraction is no error: 2.5 is stored as the integer 2.
        QVERIFY(r.SetValue(HKCU, kClave, "N", 2.5, cRegistro::kEntero32));
        QCOMPARE(r.QueryValue(HKCU, kClave, QStringLiteral("N")), QVariant(qint32(2)));
    }

    void deleting()
    {
        cRegistro r(archivo());
        QVERIFY(r.CreateNewKey(HKCU, kClave));
        QVERIFY(r.SetValue(HKCU, kClave, QStringLiteral("A"), 1, cRegistro::kEntero32));
        QVERIFY(r.SetValue(HKCU, kClave, QStringLiteral("B"), 2, cRegistro::kEntero32));
        // Deleting ignores case as well: "a" removes the value "A" and leaves "B".
        QVERIFY(r.DeleteValue(HKCU, kClave, QStringLiteral("a")));
        QStringList nombres;
        QCOMPARE(r.EnumValue(HKCU, kClave, nombres), 1);
        QCOMPARE(nombres, QStringList{QStringLiteral("B")});
        // A key with subkeys is refused; once they are gone it goes.
        QVERIFY(!r.DeleteKey(HKCU, QStringLiteral("Software\\Forrax")));
        // The key still holds the value "B" here, so values do not prevent deletion; only subkeys
        // do.
        QVERIFY(r.DeleteKey(HKCU, kClave));
        QCOMPARE(r.EnumKey(HKCU, kClave, nombres), -1);
        QCOMPARE(r.EnumKey(HKCU, QStringLiteral("Software\\Forrax"), nombres), 0);
        QVERIFY(r.DeleteKey(HKCU, QStringLiteral("Software\\Forrax")));
        // Deleting a key leaves its parent in place, so Software answers 0 and not -1.
        QCOMPARE(r.EnumKey(HKCU, QStringLiteral("Software"), nombres), 0);
    }

    void storedInTheProgramsFolder()
    {
        // An instance built without a path takes its folder from FORRAX_HOME. Reading back through
        // the explicit path proves that the file is Registro.ini directly inside that folder.
        qputenv("FORRAX_HOME", dir_.path().toUtf8());
        QVERIFY(cRegistro().CreateNewKey(HKCU, kClave));
        QVERIFY(cRegistro().SetValue(HKCU, kClave, QStringLiteral("A"), QStringLiteral("b"), cRegistro::kTexto));
        qunsetenv("FORRAX_HOME");
        QCOMPARE(cRegistro(archivo()).QueryValue(HKCU, kClave, QStringLiteral("A")), QVariant(QStringLiteral("b")));
    }

    void anUnwritableFileFails()
    {
        // A file where the folder should be: nothing can be written under it.
        const QString estorbo = dir_.filePath(QStringLiteral("estorbo"));
        QFile f(estorbo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(!cRegistro(estorbo + QStringLiteral("/Registro.ini")).CreateNewKey(HKCU, kClave));
    }
};

QTEST_GUILESS_MAIN(TestRegistro)
#include "tst_registro.moc"
