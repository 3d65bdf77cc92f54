/*
 * Discards an opened backup or makes the automatic one at closing, never both, since the first
 * case returns early.
 */
#include "schema/Cierre.h"

#include "core/Globales.h"
#include "schema/Backup.h"

namespace forrax::schema {

QString alCerrar(core::Globales& g, const Fase& fase)
{
    if (!g.Ruta_Backup.isEmpty()) {
        g.conexion.close();
        borrarBackupExtraido(g.Ruta_Backup, g.Ruta_BD, g.carpeta);
        g.Ruta_Backup.clear();
        return {};
    }
    // The open check comes first because the due date is read through the connection.
    if (!g.conexion.isOpen() || !backupAutomaticoVencido(g.conexion))
        return {};
    const AjustesBackup ajustes = leerAjustesBackup(g.conexion);
    return Realizar_Backup(g.conexion, carpetaBackups(g.carpeta), !ajustes.No_Reparar, ajustes.Dias_Backup, fase);
}

}  // namespace forrax::schema
