/*
 * Runs a MariaDB server as a child process on a temporary data folder, for one object at a time to
 * start, query and stop. start() makes the data folder if needed, launches the server and polls it
 * through execute() until a statement succeeds. The port is chosen once in the constructor and the
 * folder lives as long as the object, so a server stopped and started again keeps its address and
 * its data. Failures are reported by a false result, with error_ holding the text of the last one
 * recorded.
 */
#include "support/PrivateMariaDb.h"

#include <pwd.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>


namespace forrax::test {

namespace {

// Bounds, separately, the making of the data folder, the wait for the first answer and the wait
// for an orderly stop.
constexpr int kStartSeconds = 120;

int freePort()
{
    // Listening on port 0 lets the system pick a free one. The probe closes on return, which
    // leaves the port for the server to bind.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Debian puts the server in /usr/sbin, which a normal user's PATH does not hold.
QString serverProgram()
{
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("mariadbd"));
    if (!onPath.isEmpty())
        return onPath;
    return QStandardPaths::findExecutable(
        QStringLiteral("mariadbd"),
        {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"), QStringLiteral("/sbin")});
}

// mariadbd refuses to run as root unless told to, as scripts/test-servers does.
QString userName()
{
    // The effective user is the one the server process runs as and the one that owns the temporary
    // folder.
    const passwd* entry = getpwuid(geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QStringLiteral("root");
}

}  // namespace

PrivateMariaDb::PrivateMariaDb(TableNames tableNames)
    : tableNames_(tableNames)
    , port_(freePort())
{
    // With the channels merged, both outputs go to the null device. What start() reports of a
    // failure comes from server.log instead.
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.setStandardOutputFile(QProcess::nullDevice());
}

PrivateMariaDb::~PrivateMariaDb()
{
    // The server has to be gone before dir_ is destroyed, since that deletes the data folder it
    // works in.
    stop();
}

bool PrivateMariaDb::available()
{
    return !serverProgram().isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("mariadb-install-db")).isEmpty();
}

bool PrivateMariaDb::install()
{
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    // --force: without it the install stops on a machine whose host name does not resolve.
    install.start(QStringLiteral("mariadb-install-db"),
                  {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + dir_.filePath(QStringLiteral("data")),
                   QStringLiteral("--user=") + userName(), QStringLiteral("--force"),
                   QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db")});
    if (!install.waitForFinished(kStartSeconds * 1000) || install.exitStatus() != QProcess::NormalExit ||
        install.exitCode() != 0) {
        // The channels are merged, so this holds what the installer wrote to its error output too.
        error_ = QStringLiteral("mariadb-install-db failed: ") + QString::fromLocal8Bit(install.readAll());
        return false;
    }
    // Set only on success: a failed install is tried again by the next start(), while a restart
    // skips it and keeps the data.
    installed_ = true;
    return true;
}

bool PrivateMariaDb::start()
{
    if (server_.state() != QProcess::NotRunning)
        return true;
    // The installer runs only when there is a folder to fill and no earlier install in it.
    if (!dir_.isValid() || (!installed_ && !install()))
        return false;
    const QString program = serverProgram();
    if (program.isEmpty()) {
        error_ = QStringLiteral("no se encontró mariadbd (paquete mariadb-server-core)");
        return false;
    }
    // Every file the server is told to write lies in dir_, so it goes with the object. The three
    // InnoDB options trade survival of a crash of the machine for speed, which data this
    // short-lived can afford.
    server_.start(program,
                  {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + dir_.filePath(QStringLiteral("data")),
                   QStringLiteral("--user=") + userName(), QStringLiteral("--bind-address=127.0.0.1"),
                   QStringLiteral("--port=%1").arg(port_),
                   QStringLiteral("--socket=") + dir_.filePath(QStringLiteral("mysqld.sock")),
                   QStringLiteral("--pid-file=") + dir_.filePath(QStringLiteral("mysqld.pid")),
                   QStringLiteral("--log-error=") + dir_.filePath(QStringLiteral("server.log")),
                   QStringLiteral("--lower-case-table-names=%1").arg(tableNames_ == TableNames::Lowercase ? 1 : 0),
                   QStringLiteral("--skip-name-resolve"),
                   QStringLiteral("--skip-grant-tables"), QStringLiteral("--innodb-flush-log-at-trx-commit=0"),
                   QStringLiteral("--innodb-flush-method=nosync"), QStringLiteral("--innodb-doublewrite=0")});
    const QDeadlineTimer deadline(kStartSeconds * 1000);
    while (!deadline.hasExpired() && server_.state() != QProcess::NotRunning) {
        // A refused connection is expected while the server is still coming up, so a failed try
        // only leads to a pause and another.
        if (answers())
            return true;
        QThread::msleep(250);
    }
    QFile log(dir_.filePath(QStringLiteral("server.log")));
    log.open(QIODevice::ReadOnly);
    // The end of the log, up to 4000 bytes, is where a server that gave up says why. This replaces
    // whatever text an earlier try left in error_.
    error_ = QStringLiteral("mariadbd did not start: ") + QString::fromLocal8Bit(log.readAll().right(4000));
    stop();
    return false;
}

// Asked outside the program's data layer, which refuses some servers the test may want.
bool PrivateMariaDb::answers()
{
    // Needs no database or table, so it succeeds as soon as the server accepts connections.
    return execute(QStringLiteral("SELECT 1"));
}

bool PrivateMariaDb::execute(const QString& sql, QVariant* firstValue)
{
    const QString name = QStringLiteral("private-mariadb-admin");
    bool done = false;
    {
        // The inner block makes db and query go out of scope before removeDatabase, which Qt
        // requires of a connection being removed. No default database is set, so a statement on a
        // table has to name its database.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(port_);
        db.setUserName(QStringLiteral("root"));
        db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"));
        // When the connection cannot be opened the result is false and error_ keeps its earlier
        // text. firstValue is written only after a statement succeeds, and becomes an invalid
        // QVariant when there is no row.
        if (db.open()) {
            QSqlQuery query(db);
            done = query.exec(sql);
            if (!done)
                error_ = query.lastError().text();
            else if (firstValue)
                *firstValue = query.next() ? query.value(0) : QVariant();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

void PrivateMariaDb::stop()
{
    // Makes a repeated call harmless, as when a test stops the server and the destructor then does
    // so again.
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();
    // terminate() asks for an orderly shutdown, which lets the server write out its data for a
    // later start. Killing it is the fallback after 120 seconds.
    if (!server_.waitForFinished(kStartSeconds * 1000)) {
        server_.kill();
        server_.waitForFinished();
    }
}

// Depends only on the port fixed at construction, so the result can be taken before start() and
// stays valid over restarts. No password is set, as the server does not check accounts.
db::ConnectionSettings PrivateMariaDb::settings(const QString& database) const
{
    db::ConnectionSettings s;
    s.engine = db::Engine::MariaDb;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port_;
    s.user = QStringLiteral("root");
    s.database = database;
    return s;
}

}  // namespace forrax::test
