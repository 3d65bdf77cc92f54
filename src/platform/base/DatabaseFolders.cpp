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
QHash<QString, int> held;
QSet<QString> dataFolders;

// One spelling per folder, links resolved, found by its name alone (nothing in it is opened).
QString key(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

}  // namespace

HeldDatabaseFolder::HeldDatabaseFolder(const QString& folder)
    : key_(key(folder))
{
    const QMutexLocker lock(&guard);
    ++held[key_];
}

HeldDatabaseFolder::~HeldDatabaseFolder()
{
    const QMutexLocker lock(&guard);
    const auto it = held.find(key_);
    if (it != held.end() && --it.value() == 0)
        held.erase(it);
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

}  // namespace forrax
