#pragma once

#include <QString>

#include "platform/net/ClienteHttp.h"

namespace forrax::db {
struct ConnectionSettings;
}

namespace forrax::core {

struct Empresa;

// The maker's cloud service as this installation reaches it: "Seteos_Nube.ini" of
// the program's folder, readable by its owner only. Its passwords are supplied with
// the installation; the program holds none of them.
struct AjustesNube {
    QString servidor;            // host of the service's database and web script
    int puerto = 3306;
    QString base = QStringLiteral("tv_qv");
    QString usuario = QStringLiteral("tv");
    QString password;
    QString script = QStringLiteral("fremoto.php");
    net::CuentaProxy proxy{QStringLiteral("user54_quelvoram"), QString()};
};

AjustesNube leerAjustesNube(const QString& carpeta);
void guardarAjustesNube(const QString& carpeta, const AjustesNube& ajustes);

// The service's own database (clients and mixer wagons), with the installation's account.
db::ConnectionSettings baseServicio(const AjustesNube& nube);

// The client's remote database as the company settings name it (ODBC way): the
// company's server, and its database and account or, where it leaves them empty,
// the installation's.
db::ConnectionSettings baseRemota(const Empresa& empresa, const AjustesNube& nube);

// The control panel's connection test: "ODBC" opens the remote database; any other
// way asks "http://" + the server and counts a reply holding "ACTIVO" as success.
// Returns "" on success, the reason otherwise (never a password).
QString probarConexionNube(const QString& modo, const Empresa& empresa, const AjustesNube& nube);

}  // namespace forrax::core
