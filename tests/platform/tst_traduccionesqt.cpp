/*
 * Checks that installing Qt's translations turns texts from three of Qt's own contexts into
 * Spanish.
 */
#include <QApplication>
#include <QTest>

#include "platform/ui/QtTranslations.h"

using namespace forrax;

// Qt's own dialogs speak Spanish once the program has started.
class TestTraduccionesQt : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the data rows, so the translations are in place for each lookup.
    void initTestCase() { QVERIFY(ui::installQtTranslations()); }

    void qtTextsAreSpanish_data()
    {
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("spanish");
        QTest::newRow("standard button") << QByteArray("QPlatformTheme") << QByteArray("Cancel") << QStringLiteral("Cancelar");
        QTest::newRow("file dialog") << QByteArray("QFileDialog") << QByteArray("Look in:") << QStringLiteral("Ver en:");
        QTest::newRow("print dialog") << QByteArray("QPrintDialog") << QByteArray("Print") << QStringLiteral("Imprimir");
    }
    void qtTextsAreSpanish()
    {
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, source);
        QFETCH(QString, spanish);
        // A text without a translation comes back as its English source, so a missing catalogue
        // shows up here as a difference.
        QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), spanish);
    }
};

QTEST_MAIN(TestTraduccionesQt)
#include "tst_traduccionesqt.moc"
