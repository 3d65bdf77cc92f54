#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "platform/db/ConnectionSettings.h"

namespace forrax::test {

// A MariaDB server of the test's own on a free port of 127.0.0.1, with its data in
// a temporary folder, that the test may stop and start again: the server that
// scripts/test starts is shared by tests running in parallel and must stay up.
// It runs without grant tables, so any account reaches it.
class PrivateMariaDb {
public:
    // How the server stores table names: in lower case, as the program asks of a server,
    // or as given, as a server set up the default way on Linux does.
    enum class TableNames { Lowercase, AsGiven };

    explicit PrivateMariaDb(TableNames tableNames = TableNames::Lowercase);
    ~PrivateMariaDb();
    PrivateMariaDb(const PrivateMariaDb&) = delete;
    PrivateMariaDb& operator=(const PrivateMariaDb&) = delete;

    // Whether the server's programs are installed (scripts/install-deps installs them).
    static bool available();

    // Makes the data folder on first use, starts the server (unless it runs) and
    // waits until it answers; false, with the reason in error(), when it does not.
    bool start();
    // Runs a statement as the server's administrator, outside the program's data layer;
    // firstValue, when given, receives the first value of its first row.
    bool execute(const QString& sql, QVariant* firstValue = nullptr);
    // Stops the server and waits until it is gone.
    void stop();

    db::ConnectionSettings settings(const QString& database = {}) const;
    const QString& error() const { return error_; }

private:
    bool install();
    bool answers();

    QTemporaryDir dir_;
    TableNames tableNames_;
    int port_ = 0;
    bool installed_ = false;
    QProcess server_;
    QString error_;
};

}  // namespace forrax::test

// Where the test servers are required (scripts/test), missing server programs are a failure.
#define REQUIERE_MARIADB_PROPIO()                                                  \
    do {                                                                           \
        if (!forrax::test::PrivateMariaDb::available()) {                          \
            if (qEnvironmentVariableIntValue("FORRAX_REQUIRE_MARIADB"))            \
                QFAIL("FORRAX_REQUIRE_MARIADB is set but mariadbd is not installed"); \
            QSKIP("mariadbd is not installed; scripts/install-deps installs it");  \
        }                                                                          \
    } while (false)
