#include "platform/files/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/base/DatabaseFolders.h"

namespace forrax::files {

QString carpetaDatos()
{
    QString folder = qEnvironmentVariable("FORRAX_HOME");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/forrax");
    folder = QDir(folder).absolutePath();
    // It holds the database, with its password hashes, and the cloud password: a folder
    // the program makes is its owner's alone. One that was already there is left as it is.
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(QFileInfo(folder).absolutePath());
        QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    markDataFolder(folder);
    return folder;
}

QString rutaDatos(const QString& fileName)
{
    return carpetaDatos() + QLatin1Char('/') + fileName;
}

}  // namespace forrax::files
