/*
 * Counts the open database files of the process, and the folders they lie in, so that other code
 * can ask whether a path is one of them. A HeldDatabaseFile raises both counts when built and
 * lowers them when destroyed, while folders marked as data folders are only added. Lookups work
 * because marks and questions go through the same key() spelling, and one mutex guards the three
 * containers.
 */
#include "platform/base/DatabaseFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

namespace forrax {

namespace {

// Connections open and close in worker threads too.
QMutex guard;
QHash<QString, int> held;   // folders
QHash<QString, int> files;  // the database files themselves
QSet<QString> dataFolders;

// One spelling per folder, links resolved, found by its name alone (nothing in it is opened).
QString key(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath() is empty for a folder that does not exist, so the cleaned absolute path
    // serves as its key.
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

void release(QHash<QString, int>& marks, const QString& k)
{
    const auto it = marks.find(k);
    if (it != marks.end() && --it.value() == 0)
        marks.erase(it);
}

}  // namespace

// file_ is built from folder_, so folder_ must stay declared first in the class.
HeldDatabaseFile::HeldDatabaseFile(const QString& databaseFile)
    : folder_(key(QFileInfo(databaseFile).absolutePath())),
      file_(QDir(folder_).filePath(QFileInfo(databaseFile).fileName()))
{
    const QMutexLocker lock(&guard);
    ++held[folder_];
    ++files[file_];
}

HeldDatabaseFile::~HeldDatabaseFile()
{
    const QMutexLocker lock(&guard);
    release(held, folder_);
    release(files, file_);
}

void markDataFolder(const QString& folder)
{
    const QMutexLocker lock(&guard);
    dataFolders.insert(key(folder));
}

bool isDatabaseFolder(const QString& folder)
{
    const QString k = key(folder);
    const QMutexLocker lock(&guard);
    return held.contains(k) || dataFolders.contains(k);
}

bool isOpenDatabaseFile(const QString& file)
{
    const QFileInfo info(file);
    QString name = QDir(key(info.absolutePath())).filePath(info.fileName());
    // "datos.db-wal" is looked up as "datos.db".
    for (const QLatin1String suffix : {QLatin1String("-wal"), QLatin1String("-shm"), QLatin1String("-uso")})
        if (name.endsWith(suffix))
            name.chop(suffix.size());
    const QMutexLocker lock(&guard);
    return files.contains(name);
}

}  // namespace forrax
