/*
 * Checks which recorded GPS texts count as a position, and that a map link carries the text
 * percent-encoded as the value of q.
 */
#include <QTest>

#include "util/PosicionGps.h"

using namespace forrax;

class TstPosicionGps : public QObject {
    Q_OBJECT
private slots:
    void sinPosicion()
    {
        // A comma with nothing or just blanks around it is not a position.
        QVERIFY(!util::tienePosicion(QString()));
        QVERIFY(!util::tienePosicion(QStringLiteral(",")));
        QVERIFY(!util::tienePosicion(QStringLiteral(" , ")));
        QVERIFY(util::tienePosicion(QStringLiteral("-34.6,-58.4")));
    }

    // The recorded text is a value of "q", whatever characters the tablet sent.
    void urlPosicion_data()
    {
        QTest::addColumn<QString>("gps");
        QTest::addColumn<QString>("url");
        QTest::newRow("posicion") << "-34.6,-58.4" << "https://maps.example.org/maps?q=-34.6%2C-58.4";
        // Left unencoded, & would begin a second parameter and # a fragment, cutting the value
        // short.
        QTest::newRow("trampa") << "1,2&x=<script>#y" << "https://maps.example.org/maps?q=1%2C2%26x%3D%3Cscript%3E%23y";
    }
    void urlPosicion()
    {
        QFETCH(QString, gps);
        const QUrl url = util::urlPosicion(QStringLiteral("https://maps.example.org/maps"), gps);
        QVERIFY(url.isValid());
        QTEST(url.toString(QUrl::FullyEncoded), "url");
        QCOMPARE(url.host(), QStringLiteral("maps.example.org"));
        QVERIFY(url.fragment().isEmpty());
        // mid(2) skips "q=", and decoding what remains must give back the exact recorded text.
        QCOMPARE(QUrl::fromPercentEncoding(url.query(QUrl::FullyEncoded).mid(2).toLatin1()), gps);
    }
};

QTEST_GUILESS_MAIN(TstPosicionGps)
#include "tst_posicion_gps.moc"
