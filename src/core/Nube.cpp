/*
 * Keeps the cloud settings in an ini file and turns them into what is needed to reach the service.
 * Reading and saving share one description of the file, which pairs each key with a value. Two
 * functions build database connections from the settings, one of them letting the company's own
 * data take precedence. The connection test uses that remote connection or a plain HTTP request,
 * and reports the outcome as text.
 */
#include "core/Nube.h"

#include <QDir>
#include <QUrl>

#include "core/Acceso.h"
#include "core/Empresa.h"
#include "platform/base/AppError.h"
#include "platform/db/ConnectionSettings.h"
#include "platform/files/SettingsFile.h"

namespace forrax::core {

namespace {

// The values of `d` fill the pairs: the struct's defaults when reading, the new settings when
// saving. A new setting needs its key here and also in the read and save functions below.
files::SettingsFile archivo(const QString& carpeta, const AjustesNube& d)
{
    return files::SettingsFile(QDir(carpeta).filePath(QStringLiteral("Seteos_Nube.ini")),
                               {{QStringLiteral("Servidor"), d.servidor},
                                {QStringLiteral("Puerto"), QString::number(d.puerto)},
                                {QStringLiteral("Base"), d.base},
                                {QStringLiteral("Usuario"), d.usuario},
                                {QStringLiteral("Password"), d.password},
                                {QStringLiteral("Script"), d.script},
                                {QStringLiteral("ProxyUsuario"), d.proxy.usuario},
                                {QStringLiteral("ProxyPassword"), d.proxy.password}},
                               QStringLiteral(": "), true);
}

}  // namespace

AjustesNube leerAjustesNube(const QString& carpeta)
{
    // A default-constructed struct supplies the defaults, so they are written down only once, in
    // its declaration.
    const AjustesNube porDefecto;
    const files::SettingsFile f = archivo(carpeta, porDefecto);
    AjustesNube a;
    a.servidor = f.value(QStringLiteral("Servidor"));
    // The port goes through a number check with the struct's 3306 handed over for the fallback;
    // the other settings are taken as text.
    a.puerto = f.positiveInt(QStringLiteral("Puerto"), porDefecto.puerto);
    a.base = f.value(QStringLiteral("Base"));
    a.usuario = f.value(QStringLiteral("Usuario"));
    a.password = f.value(QStringLiteral("Password"));
    a.script = f.value(QStringLiteral("Script"));
    a.proxy.usuario = f.value(QStringLiteral("ProxyUsuario"));
    a.proxy.password = f.value(QStringLiteral("ProxyPassword"));
    return a;
}

void guardarAjustesNube(const QString& carpeta, const AjustesNube& a)
{
    files::SettingsFile f = archivo(carpeta, a);
    f.setValue(QStringLiteral("Servidor"), a.servidor);
    f.setValue(QStringLiteral("Puerto"), QString::number(a.puerto));
    f.setValue(QStringLiteral("Base"), a.base);
    f.setValue(QStringLiteral("Usuario"), a.usuario);
    f.setValue(QStringLiteral("Password"), a.password);
    f.setValue(QStringLiteral("Script"), a.script);
    f.setValue(QStringLiteral("ProxyUsuario"), a.proxy.usuario);
    f.setValue(QStringLiteral("ProxyPassword"), a.proxy.password);
    // Comes last, once all eight keys hold their new values.
    f.save();
}

db::ConnectionSettings baseServicio(const AjustesNube& nube)
{
    db::ConnectionSettings s;
    s.engine = db::Engine::MariaDb;
    // Only the host is trimmed; database, user and password are passed on exactly as stored, since
    // spaces may belong to them.
    s.host = nube.servidor.trimmed();
    s.port = nube.puerto;
    s.database = nube.base;
    s.user = nube.usuario;
    s.password = nube.password;
    return s;
}

db::ConnectionSettings baseRemota(const Empresa& empresa, const AjustesNube& nube)
{
    db::ConnectionSettings s;
    s.engine = db::Engine::MariaDb;
    s.host = empresa.Servidor_Remoto.trimmed();
    s.port = nube.puerto;
    // Database, user and password fall back one by one: a company that names its database but no
    // user gets its own database with the installation's user. The port has no company value and
    // is the installation's in every case.
    s.database = empresa.Nombre_BD_Remota.isEmpty() ? nube.base : empresa.Nombre_BD_Remota;
    s.user = empresa.Usuario_BD_Remota.isEmpty() ? nube.usuario : empresa.Usuario_BD_Remota;
    s.password = empresa.Pass_BD_Remota.isEmpty() ? nube.password : empresa.Pass_BD_Remota;
    return s;
}

QString probarConexionNube(const QString& modo, const Empresa& empresa, const AjustesNube& nube)
{
    // Checked before the way is chosen, because both ways take their host from this field.
    if (empresa.Servidor_Remoto.trimmed().isEmpty())
        return QStringLiteral("Falta el servidor.");
    // The comparison is exact, so "odbc" in lower case takes the HTTP way.
    if (modo == QLatin1String("ODBC"))
        return probarConexion(baseRemota(empresa, nube));
    // The server text follows the scheme unchanged apart from the trimming, so it may carry a port
    // or a path. Tolerant mode lets QUrl correct small slips in it.
    const QUrl url(QStringLiteral("http://") + empresa.Servidor_Remoto.trimmed(), QUrl::TolerantMode);
    try {
        const QByteArray respuesta = net::obtenerHttp(url, nube.proxy);
        return respuesta.contains("ACTIVO") ? QString() : QStringLiteral("El servicio no respondió ACTIVO.");
    } catch (const AppError& error) {
        // Only an AppError becomes a message here; any other exception goes on to the caller.
        return error.description();
    }
}

}  // namespace forrax::core
