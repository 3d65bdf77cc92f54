#pragma once

#include <QLockFile>
#include <QString>

namespace forrax::db {
class Conexion;
}

namespace forrax::schema {

// A backup and a purge write their files in the backups folder under a working name,
// the file's own with ".part", and give them their own name only once they are whole
// (and, for a purge, once its deletion is committed). What a killed one leaves is
// known by that name.
QString nombreSinTerminar(const QString& archivo);
// Gives the file written under its working name its own name; false when it could not.
bool terminarArchivo(const QString& archivo);

// Holds the backups folder for one backup or purge, so that another copy of the
// program starting meanwhile leaves its working files alone.
class TrabajoEnCarpeta {
public:
    // Takes the folder, which must exist (AppError when another copy of the program
    // is at work in it), and clears what killed work left there.
    TrabajoEnCarpeta(db::Conexion& conexion, const QString& carpeta);
    TrabajoEnCarpeta(const TrabajoEnCarpeta&) = delete;
    TrabajoEnCarpeta& operator=(const TrabajoEnCarpeta&) = delete;

private:
    QLockFile bloqueo_;
};

// At start: clears what a killed backup or purge left in `carpeta`. A backup's packed
// file and database copy are removed. A purge's archive is given its name when the
// database committed the purge (its event names the archive), and removed otherwise.
// Leaves everything while another copy of the program is at work in the folder, and
// an archive whose purge it cannot look up. Never throws.
void limpiarTrabajosInterrumpidos(db::Conexion& conexion, const QString& carpeta);

}  // namespace forrax::schema
