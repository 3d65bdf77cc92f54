#pragma once

#include <functional>

#include <QString>
#include <QStringList>

namespace forrax::schema {

// Where the maker publishes new versions: an FTP folder whose file names carry the
// version numbers ("forrax_1.2.0.tar.gz"), and the download page. "Seteos_Actualizacion.ini"
// of the program's folder, readable by its owner only; no account is built in.
struct AjustesActualizacion {
    QString servidor;
    int puerto = 21;
    QString usuario;
    QString password;
    QString carpeta = QStringLiteral("/web/actualizaciones");
    QString pagina;
    QString prefijo = QStringLiteral("forrax");  // how the program's files are named
};

AjustesActualizacion leerAjustesActualizacion(const QString& carpetaDatos);
void guardarAjustesActualizacion(const QString& carpetaDatos, const AjustesActualizacion& ajustes);

// The highest version that the program's files of a listing carry, "" when none does.
QString versionPublicada(const QStringList& nombres, const QString& prefijo);

struct BusquedaActualizacion {
    QString error;          // "" when the folder was listed
    QString version;        // the newest version published, "" when none
    bool hayNueva = false;  // newer than the program's
};

// Lists a folder of the FTP server: the names of its entries, or why it could not in
// `error`. The caller passes the FTP client's listing, so that this module needs no client.
using ListarCarpeta = std::function<QStringList(const QString& servidor, int puerto, const QString& usuario,
                                                const QString& password, const QString& carpeta, QString& error)>;

// Lists the folder of published versions and compares the newest with the program's version.
BusquedaActualizacion buscarActualizacion(const AjustesActualizacion& ajustes, const QString& versionPrograma,
                                          const ListarCarpeta& listar);

}  // namespace forrax::schema
