#pragma once

#include <QString>
#include <QStringList>

namespace forrax::util {

// The names of the entries of one folder of an FTP server, listed through the
// program's FTP client in its usual order: log in, change to the folder, list.
// When it cannot log in, `error` receives the client's last status text (never
// the password) and no name is returned.
QStringList listarCarpetaFtp(const QString& servidor, int puerto, const QString& usuario, const QString& password,
                             const QString& carpeta, QString& error);

}  // namespace forrax::util
