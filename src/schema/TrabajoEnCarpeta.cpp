#include "schema/TrabajoEnCarpeta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"

namespace forrax::schema {

namespace {

const QString kSinTerminar = QStringLiteral(".part");
// A backup's packed file, and its copy of the database with the journal SQLite keeps
// while it writes the copy.
const QStringList kDeBackups{QStringLiteral("*.cab.part"), QStringLiteral("*.cab.copia.part"),
                             QStringLiteral("*.cab.copia.part-journal")};
const QStringList kDeDepuraciones{QStringLiteral("Depuracion_*.ZL.part")};

QString rutaBloqueo(const QString& carpeta)
{
    return QDir(carpeta).filePath(QStringLiteral("Trabajo_en_curso.lock"));
}

// Only a lock whose program has ended is taken over: a long backup keeps its folder.
void prepararBloqueo(QLockFile& bloqueo)
{
    bloqueo.setStaleLockTime(0);
}

// A purge writes its event, which names its archive, in the transaction of its
// deletion: the event is there exactly when the deletion was committed.
bool depuracionConfirmada(db::Conexion& conexion, const QString& archivo)
{
    return conexion
               .scalar(QStringLiteral("SELECT COUNT(*) FROM sucesos WHERE INSTR(Descripcion, ?) > 0"),
                       {QFileInfo(archivo).fileName()})
               .toInt() > 0;
}

void limpiar(db::Conexion& conexion, const QString& carpeta)
{
    const QDir dir(carpeta);
    for (const QString& nombre : dir.entryList(kDeBackups, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(nombre));
    for (const QString& nombre : dir.entryList(kDeDepuraciones, QDir::Files | QDir::Hidden)) {
        const QString parcial = dir.filePath(nombre);
        const QString archivo = parcial.chopped(kSinTerminar.size());
        bool confirmada = false;
        try {
            confirmada = depuracionConfirmada(conexion, archivo);
        } catch (const AppError&) {
            continue;  // kept until it can be told whether its rows went
        }
        if (confirmada)
            terminarArchivo(archivo);
        else
            QFile::remove(parcial);
    }
}

}  // namespace

QString nombreSinTerminar(const QString& archivo)
{
    return archivo + kSinTerminar;
}

bool terminarArchivo(const QString& archivo)
{
    return QFile::rename(nombreSinTerminar(archivo), archivo);
}

TrabajoEnCarpeta::TrabajoEnCarpeta(db::Conexion& conexion, const QString& carpeta)
    : bloqueo_(rutaBloqueo(carpeta))
{
    prepararBloqueo(bloqueo_);
    if (bloqueo_.tryLock(0)) {
        limpiar(conexion, carpeta);
        return;
    }
    if (bloqueo_.error() == QLockFile::LockFailedError)
        throw AppError(AppError::kFileAccess,
                       QStringLiteral("Otra copia del programa está haciendo un backup o una depuración en la carpeta \"%1\". "
                                      "Vuelva a intentarlo cuando termine.")
                           .arg(carpeta));
    throw AppError(AppError::kFileAccess, QStringLiteral("No se puede escribir en la carpeta \"%1\".").arg(carpeta));
}

void limpiarTrabajosInterrumpidos(db::Conexion& conexion, const QString& carpeta)
{
    if (!QFileInfo(carpeta).isDir())
        return;
    QLockFile bloqueo(rutaBloqueo(carpeta));
    prepararBloqueo(bloqueo);
    if (bloqueo.tryLock(0))
        limpiar(conexion, carpeta);
}

}  // namespace forrax::schema
