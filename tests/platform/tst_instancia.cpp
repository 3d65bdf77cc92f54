/*
 * Checks that a second instance on the same data folder finds the one already listening there and
 * makes it raise its activation signal.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/net/SingleInstance.h"

using namespace forrax;

class TestInstancia : public QObject {
    Q_OBJECT
private slots:
    void secondCopyFindsTheFirstAndBringsItForward()
    {
        QTemporaryDir folder;
        QTemporaryDir otherFolder;
        net::SingleInstance first(folder.path());
        QVERIFY(!first.otherRunning());
        first.listen();

        net::SingleInstance second(folder.path());
        QVERIFY(second.otherRunning());
        QVERIFY(!net::SingleInstance(otherFolder.path()).otherRunning());  // one copy per data folder

        QSignalSpy activated(&first, &net::SingleInstance::activationRequested);
        QVERIFY(second.activateOther());
        // wait() runs the event loop for up to two seconds so the request can arrive.
        QVERIFY(activated.wait(2000));
    }
};

QTEST_GUILESS_MAIN(TestInstancia)
#include "tst_instancia.moc"
