#pragma once

#include <QDate>
#include <QString>

#include "schema/Fase.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::schema {

// The backup folder of this installation ("Seteos_Backup.ini", key "Carpeta"),
// the "Backups" folder of the program's folder unless the user chose another.
QString carpetaBackups(const QString& carpetaDatos);
void guardarCarpetaBackups(const QString& carpetaDatos, const QString& carpeta);

// Makes a backup of the local database now: empties the print table, packs a
// consistent copy of the database (taken while it stays in use) into a new ".cab"
// file of the folder, compacts the database unless told not to, logs the backup
// and sets the date of the next automatic one. The folder is held for the backup
// (see TrabajoEnCarpeta), and what a killed one left in it is cleared first. Returns the backup file. The backup
// and the compaction are announced to `fase` as each starts.
QString Realizar_Backup(db::Conexion& conexion, const QString& carpeta, bool compactar, int diasBackup,
                        const Fase& fase = {}, const QDate& hoy = QDate::currentDate());

// The copy of the local database that a backup packs into `cab`, made by the database
// itself (consistent while the program writes) beside it under a working name, and its
// owner's alone while it exists. Returns the copy.
QString copiarParaBackup(db::Conexion& conexion, const QString& cab);

// Compacts the local database.
void Compactar(db::Conexion& conexion);

// Extracts a backup beside the live database, in the "BD_TMP" folder of the
// program's folder, and returns the database file it held. The live database is
// never touched. Throws AppError when the file is not a backup of this program, and
// without reading it when it is a database file in use.
QString extraerBackup(const QString& cab, const QString& carpetaDatos);

// Deletes a database extracted from a backup, once it is checked to be one: a file
// of the "BD_TMP" folder of the program's folder, and not the live database.
// Returns false (deleting nothing) otherwise.
bool borrarBackupExtraido(const QString& rutaBackup, const QString& rutaBD, const QString& carpetaDatos);

// The company's backup settings.
struct AjustesBackup {
    bool Hacer_Backup = false;  // automatic backups on closing
    int Dias_Backup = 7;        // days between automatic backups
    bool No_Reparar = false;    // no compaction after a backup
};
AjustesBackup leerAjustesBackup(db::Conexion& conexion);

// Whether the automatic backup is due on closing: automatic backups on, a local
// database that is not a restored backup, and the date of the next one reached.
bool backupAutomaticoVencido(db::Conexion& conexion, const QDate& hoy = QDate::currentDate());

}  // namespace forrax::schema
