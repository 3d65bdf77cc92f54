#include "platform/db/SqliteFileUse.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace forrax::db {

namespace {

int lockShared(int fd)
{
    int rc;
    do
        rc = ::flock(fd, LOCK_SH);
    while (rc != 0 && errno == EINTR);
    return rc;
}

bool sameFile(int fd, const QByteArray& path)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

SqliteFileUse::SqliteFileUse(const QString& databaseFile)
    : file_(databaseFile), mark_(QFile::encodeName(databaseFile + QStringLiteral("-uso")))
{
    // The last connection deletes the mark while it holds it alone; one that waited for it
    // meanwhile finds its mark gone and takes a new one.
    for (;;) {
        const int fd = ::open(mark_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // Without a mark (a folder where nothing can be made, a file system without these
        // locks) this connection keeps the -wal and -shm when it closes.
        if (fd < 0)
            return;
        if (lockShared(fd) != 0) {
            ::close(fd);
            return;
        }
        if (sameFile(fd, mark_)) {
            fd_ = fd;
            return;
        }
        ::close(fd);
    }
}

SqliteFileUse::~SqliteFileUse()
{
    if (fd_ < 0)
        return;
    if (last_)
        ::unlink(mark_.constData());
    ::close(fd_);
}

void SqliteFileUse::beforeClose(sqlite3* handle)
{
    last_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    if (last_ || !handle)
        return;
    // No checkpoint on close: the engine would take the file's exclusive lock (which it
    // gets when the other copy's locks were lost), take itself for the only user and copy
    // the log into the file under the other copy's reads, which would then see rows as
    // they stand now halfway through. Without the checkpoint it keeps the -wal and -shm.
    int set = 0;
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &set);
}

}  // namespace forrax::db
