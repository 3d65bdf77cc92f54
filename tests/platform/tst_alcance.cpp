/*
 * Checks net::alcanzable, which answers from a host name and a list of network interfaces whether
 * the host can be reached. The table feeds it invented interfaces, so those results don't depend
 * on the machine that runs the tests; one last test calls the form that takes the host alone.
 */
#include <QtTest>

#include "platform/net/Alcance.h"

using namespace forrax;

// The start-up's internet check: it must never keep the program from a peer on this
// machine, and must answer "no" when the machine has no way out.
class TstAlcance : public QObject {
    Q_OBJECT
private slots:
    void alcanzable_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QList<net::InterfazRed>>("interfaces");
        QTest::addColumn<bool>("esperado");
        // The flags go by position: the first is off for the interface that is down, the second is
        // on for loopback alone, the third is off where there is no address. The remote host
        // passes in the row that has an on, off, on interface.
        const net::InterfazRed bucle{true, true, true};
        const net::InterfazRed red{true, false, true};
        const net::InterfazRed caida{false, false, true};
        const net::InterfazRed sinDireccion{true, false, false};
        QTest::newRow("remote host, network up") << "nube.example.com" << QList{bucle, red} << true;
        QTest::newRow("remote host, loopback only") << "nube.example.com" << QList{bucle} << false;
        QTest::newRow("remote host, cable out") << "nube.example.com" << QList{bucle, caida} << false;
        QTest::newRow("remote host, no address yet") << "10.1.2.3" << QList{bucle, sinDireccion} << false;
        QTest::newRow("no interface at all") << "10.1.2.3" << QList<net::InterfazRed>{} << false;
        QTest::newRow("localhost needs no network") << "localhost" << QList<net::InterfazRed>{} << true;
        QTest::newRow("127.0.0.1 needs no network") << "127.0.0.1" << QList{caida} << true;
        QTest::newRow("::1 needs no network") << "::1" << QList<net::InterfazRed>{} << true;
        // The host is two spaces rather than empty, so blank text must count as no host too.
        QTest::newRow("no host set is left to the exchange") << "  " << QList<net::InterfazRed>{} << true;
    }
    void alcanzable()
    {
        QFETCH(QString, host);
        QFETCH(QList<net::InterfazRed>, interfaces);
        QFETCH(bool, esperado);
        QCOMPARE(net::alcanzable(host, interfaces), esperado);
    }
    void thisMachineReachesItself() { QVERIFY(net::alcanzable(QStringLiteral("127.0.0.1"))); }
};

QTEST_GUILESS_MAIN(TstAlcance)
#include "tst_alcance.moc"
