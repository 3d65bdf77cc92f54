#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

// The program itself, ended by a signal as a logout or a shutdown ends it: it closes its
// windows and its database as when the user closes it, so no file of an open database
// is left behind in the data folder.
class TestTerminar : public QObject {
    Q_OBJECT
private slots:
    void signalClosesTheDatabase_data()
    {
        QTest::addColumn<int>("senal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void signalClosesTheDatabase()
    {
        QFETCH(int, senal);
        QTemporaryDir datos;
        QProcess programa;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("FORRAX_HOME"), datos.path());
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        programa.setProcessEnvironment(entorno);
        programa.setProcessChannelMode(QProcess::ForwardedChannels);
        programa.start(QStringLiteral(FORRAX_PROGRAM), {});
        QVERIFY(programa.waitForStarted());

        // The login window is up once the first start has made and opened the database.
        const QString base = QDir(datos.path()).filePath(QStringLiteral("forrax.db"));
        const QDeadlineTimer plazo(120'000);
        while (!QFileInfo::exists(base + QStringLiteral("-uso")) && !plazo.hasExpired() &&
               programa.state() == QProcess::Running)
            QThread::msleep(50);
        QVERIFY2(QFileInfo::exists(base + QStringLiteral("-uso")), "the program never opened its database");

        ::kill(static_cast<pid_t>(programa.processId()), senal);
        QVERIFY(programa.waitForFinished(60'000));
        QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programa.exitCode(), 0);
        QVERIFY(QFileInfo::exists(base));
        for (const char* resto : {"-wal", "-shm", "-uso"})
            QVERIFY2(!QFileInfo::exists(base + QLatin1String(resto)), resto);
    }
};

QTEST_GUILESS_MAIN(TestTerminar)
#include "tst_terminar.moc"
