#pragma once

#include <QByteArray>
#include <QString>

#include "platform/base/DatabaseFolders.h"

struct sqlite3;

namespace forrax::db {

// Whether a connection to a local database file is the last one open on it, known for
// certain. The engine tells it by its own locks, and the process loses those as soon as
// it closes any descriptor of the file that the engine did not open: a copy of the
// program that closed then would take itself for the last one and delete the -wal and
// -shm files under a copy still open, whose later saves would be lost. So each connection
// also holds a shared lock on the file "<database>-uso" while it is open (a lock of its
// own descriptor, which no other descriptor of the process can drop); the connection
// that closes either takes that lock alone, or keeps the -wal and -shm for the others.
// The folder of the database is also kept out of the file dialogs while it is open.
class SqliteFileUse {
public:
    // Before the engine opens the file: waits while another connection is closing.
    explicit SqliteFileUse(const QString& databaseFile);
    // After the engine closed the file.
    ~SqliteFileUse();
    SqliteFileUse(const SqliteFileUse&) = delete;
    SqliteFileUse& operator=(const SqliteFileUse&) = delete;

    // Just before the engine closes the file on `handle`.
    void beforeClose(sqlite3* handle);

private:
    HeldDatabaseFile file_;
    QByteArray mark_;
    int fd_ = -1;
    bool last_ = false;
};

}  // namespace forrax::db
