#include "schema/BackupEnUso.h"

#include "core/Globales.h"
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

}  // namespace

QString abrirBackup(core::Globales& g, const QString& cab)
{
    const QString ruta = extraerBackup(cab, g.carpeta);
    const db::ConnectionSettings anterior = g.conexion.settings();
    try {
        g.conexion.open(local(ruta));
    } catch (...) {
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
}

}  // namespace forrax::schema
