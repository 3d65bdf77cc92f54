/*
 * Checks the helpers around a trial SQL query: which columns get a total, the footer row, the
 * field limit, font sizes and the three-line settings file. The calculations are driven by tables
 * of rows, and rejected input is expected to raise AppError. Expected amounts are written in
 * Argentine format, so the locale set before the first test underlies the footer cases. The
 * settings tests that read or write successfully each use their own temporary folder, so no file
 * carries over between them.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "report_designer/PruebaSql.h"
#include "report_designer/SeteosSql.h"

using namespace forrax;
using namespace forrax::report_designer;

using Filas = QVector<QVector<QVariant>>;
// Lets addColumn and QFETCH carry a whole result set as one column of test data.
Q_DECLARE_METATYPE(Filas)

namespace {

QByteArray leer(const QString& ruta)
{
    // Opened without text mode, so CR LF reaches the comparison unchanged. A file that cannot be
    // opened reads as empty.
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because QVERIFY leaves the function with a bare return. The data is complete on
// return, since QFile closes when it goes out of scope.
void escribir(const QString& ruta, const QByteArray& texto)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

}  // namespace

class TestPruebaSql : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { core::fijarLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    void onlyApostropheColumnsAreSummed_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("suma");
        QTest::newRow("apostrophe at the end") << "Real'" << true;
        // The apostrophe counts anywhere in the name, not just at its end.
        QTest::newRow("apostrophe inside") << "Kg'Real" << true;
        QTest::newRow("average mark") << "Cabezas^" << false;
        QTest::newRow("hidden mark") << "id~" << false;
        QTest::newRow("plain") << "Rodeo" << false;
    }
    void onlyApostropheColumnsAreSummed()
    {
        QFETCH(QString, nombre);
        QTEST(columnaTotalizada(nombre), "suma");
    }

    void theFooterTotalsTheSummedColumns_data()
    {
        QTest::addColumn<QStringList>("columnas");
        QTest::addColumn<Filas>("filas");
        QTest::addColumn<QStringList>("pie");
        const QStringList dos = {QStringLiteral("Rodeo"), QStringLiteral("Real'")};
        // 1200 + 800.5 = 2000.5, shown with grouping and two decimals. The label takes the first
        // cell because that column is not summed.
        QTest::newRow("sums") << dos << Filas {{"A", 1200}, {"B", 800.5}}
                              << QStringList {QStringLiteral("TOTAL GENERAL"), QStringLiteral("2.000,50")};
        QTest::newRow("no rows") << dos << Filas {} << QStringList {QStringLiteral("TOTAL GENERAL"), QStringLiteral("0,00")};
        QTest::newRow("empty cells add nothing") << dos << Filas {{"A", QVariant()}, {"B", QString()}}
                                                 << QStringList {QStringLiteral("TOTAL GENERAL"), QStringLiteral("0,00")};
        // Text is read by the locale, where the dot groups thousands: 1234 + 1 = 1235.
        QTest::newRow("a number as text") << dos << Filas {{"A", QStringLiteral("1.234")}, {"B", 1}}
                                          << QStringList {QStringLiteral("TOTAL GENERAL"), QStringLiteral("1.235,00")};
        // A total in the first column displaces the label: 5 + 7 = 12, and "TOTAL GENERAL" appears
        // nowhere.
        QTest::newRow("first column summed") << QStringList {QStringLiteral("Real'"), QStringLiteral("Rodeo")}
                                             << Filas {{5, "A"}, {7, "B"}}
                                             << QStringList {QStringLiteral("12,00"), QString()};
        QTest::newRow("averages are not summed") << QStringList {QStringLiteral("Rodeo"), QStringLiteral("Cabezas^")}
                                                 << Filas {{"A", 5}}
                                                 << QStringList {QStringLiteral("TOTAL GENERAL"), QString()};
    }
    void theFooterTotalsTheSummedColumns()
    {
        QFETCH(QStringList, columnas);
        QFETCH(Filas, filas);
        QTEST(pieDePrueba(columnas, filas), "pie");
    }

    void aTextInASummedColumnIsATypeMismatch()
    {
        // Text that is neither empty nor a number raises error 13 instead of counting as zero.
        // QFAIL is reached only if nothing was thrown.
        try {
            pieDePrueba({QStringLiteral("Rodeo'")}, {{QStringLiteral("Novillos")}});
            QFAIL("summed");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 13);
        }
    }

    void theListingTakesAHundredFields()
    {
        QStringList columnas;
        for (int i = 0; i < kMaxCamposPrueba; ++i)
            columnas << QStringLiteral("c%1").arg(i);
        // Exactly the maximum must pass; the one column added next must throw.
        comprobarCampos(columnas);
        columnas << QStringLiteral("otra");
        QVERIFY_THROWS_EXCEPTION(AppError, comprobarCampos(columnas));
    }

    void aSizeIsUsedOnlyWhenItIsOne_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tamano");
        QTest::newRow("listed") << "12" << 12;
        QTest::newRow("typed") << " 15 " << 15;
        QTest::newRow("word") << "grande" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("huge") << "5000" << 0;
    }
    void aSizeIsUsedOnlyWhenItIsOne()
    {
        QFETCH(QString, texto);
        // An absent size becomes 0 here, so the rows expecting 0 mean the text was refused.
        QTEST(tamanoFuente(texto).value_or(0), "tamano");
    }

    void theSizesAreTheThirteenOfTheList()
    {
        QCOMPARE(tamanosFuente().size(), 13);
        QCOMPARE(tamanosFuente().first(), QStringLiteral("8"));
        QCOMPARE(tamanosFuente().last(), QStringLiteral("70"));
    }

    // The first opening writes the file from the choosers' values; the file is three
    // bare lines, each ending in CR LF.
    void aMissingFileIsWrittenFromTheCurrentValues()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(kArchivoSeteosSql);
        SeteosSql s;
        abrirSeteosSql(ruta, s);
        QCOMPARE(s, SeteosSql());
        QCOMPARE(leer(ruta), QByteArray("12\r\n0\r\n16777215\r\n"));
        guardarSeteosSql(ruta, {QStringLiteral("20"), 255, -1});
        QCOMPARE(leer(ruta), QByteArray("20\r\n255\r\n-1\r\n"));
        // Starts from the defaults, which differ from the saved values in all three fields, so
        // equality proves each line was read.
        SeteosSql leidos;
        abrirSeteosSql(ruta, leidos);
        QCOMPARE(leidos, (SeteosSql {QStringLiteral("20"), 255, -1}));
    }

    void aShortFileLeavesTheRestAsItWas()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(kArchivoSeteosSql);
        // One line without a line ending: the size is taken, and both colours keep their defaults
        // without an error.
        escribir(ruta, "20");
        SeteosSql s;
        abrirSeteosSql(ruta, s);
        QCOMPARE(s, (SeteosSql {QStringLiteral("20"), 0, 0xFFFFFF}));
    }

    void aColourThatIsNoNumberStopsTheReadingAfterTheSize()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(kArchivoSeteosSql);
        escribir(ruta, "24\r\nrojo\r\n0\r\n");
        SeteosSql s;
        try {
            abrirSeteosSql(ruta, s);
            QFAIL("read");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 13);
        }
        // The size was stored before the error, so 24 stays. The third line was never applied: the
        // last colour is still 0xFFFFFF, not 0.
        QCOMPARE(s, (SeteosSql {QStringLiteral("24"), 0, 0xFFFFFF}));
    }

    void aFolderThatCannotBeWrittenIsAFileError()
    {
        try {
            // On Linux, /proc accepts no new folders or files, so the open fails even for root.
            guardarSeteosSql(QStringLiteral("/proc/no-existe/") + kArchivoSeteosSql, SeteosSql());
            QFAIL("written");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), AppError::kFileAccess);
        }
    }
};

// Runs without a GUI, so no display is needed. The moc include follows because the Q_OBJECT class
// is defined in this source file.
QTEST_GUILESS_MAIN(TestPruebaSql)
#include "tst_prueba_sql.moc"
