#include "schema/BackupEnUso.h"

#include "core/Empresa.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "schema/Actualizacion.h"
#include "schema/Backup.h"

namespace forrax::schema {

namespace {

db::ConnectionSettings local(const QString& ruta)
{
    db::ConnectionSettings s;
    s.engine = db::Engine::Sqlite;
    s.path = ruta;
    return s;
}

// The company settings of the database now in use, read whole before they replace
// the shared ones, so that a failed read leaves the previous settings as they were.
void cargarEmpresa(core::Globales& g)
{
    core::Empresa empresa = g.empresa;
    core::leerEmpresa(g.conexion, empresa);
    core::leerConfiguraciones(g.conexion, empresa);
    g.empresa = empresa;
}

// A backup of a newer program is refused (VersionPosterior), as the login refuses its
// database; an older one is brought up to this program, as the main window does at
// start-up.
void prepararBackup(db::Conexion& conexion, const Fase& fase)
{
    const ResultadoActualizacion actualizacion = Comprobar_Tablas(conexion, fase);
    if (!actualizacion.ok())
        throw AppError(5, QStringLiteral("El backup no se pudo actualizar:\n") + actualizacion.fallas.join(QLatin1Char('\n')));
}

}  // namespace

QString abrirBackup(core::Globales& g, const QString& cab, const Fase& fase)
{
    const QString ruta = extraerBackup(cab, g.carpeta);
    const db::ConnectionSettings anterior = g.conexion.settings();
    try {
        g.conexion.open(local(ruta));
        prepararBackup(g.conexion, fase);
        cargarEmpresa(g);
    } catch (...) {
        // Closed before its files go: no file of a database is deleted under its open connection.
        g.conexion.close();
        borrarBackupExtraido(ruta, g.Ruta_BD, g.carpeta);
        g.conexion.open(anterior);
        throw;
    }
    // A backup opened while another one was in use replaces it.
    if (!g.Ruta_Backup.isEmpty())
        borrarBackupExtraido(g.Ruta_Backup, g.Ruta_BD, g.carpeta);
    g.Ruta_Backup = ruta;
    return ruta;
}

void salirDelBackup(core::Globales& g)
{
    g.conexion.open(g.configuracion.ajustes(g.Ruta_BD, g.configuracion.Base_BD));
    borrarBackupExtraido(g.Ruta_Backup, g.Ruta_BD, g.carpeta);
    g.Ruta_Backup.clear();
    cargarEmpresa(g);
}

}  // namespace forrax::schema
