#include "platform/files/DataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace forrax::files {

QString carpetaDatos()
{
    QString folder = qEnvironmentVariable("FORRAX_HOME");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/forrax");
    QDir().mkpath(folder);
    return QDir(folder).absolutePath();
}

QString rutaDatos(const QString& fileName)
{
    return carpetaDatos() + QLatin1Char('/') + fileName;
}

}  // namespace forrax::files
