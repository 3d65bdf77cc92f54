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
    PrivateMariaDb();
    ~PrivateMariaDb();
    PrivateMariaDb(const PrivateMariaDb&) = delete;
    PrivateMariaDb& operator=(const PrivateMariaDb&) = delete;

    // Whether the server's programs are installed (scripts/install-deps puts them on PATH).
    static bool available();

    // Makes the data folder on first use, starts the server (unless it runs) and
    // waits until it answers; false, with the reason in error(), when it does not.
    bool start();
    // Stops the server and waits until it is gone.
    void stop();

    db::ConnectionSettings settings(const QString& database = {}) const;
    const QString& error() const { return error_; }

private:
    bool install();
    bool answers() const;

    QTemporaryDir dir_;
    int port_ = 0;
    bool installed_ = false;
    QProcess server_;
    QString error_;
};

}  // namespace forrax::test
