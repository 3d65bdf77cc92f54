/*
 * Makes, extracts and schedules backups of the local SQLite database. A backup goes from the live
 * database to a private copy, from there to a cabinet under a working name, and only then to its
 * final name, with the intermediate files removed on success and on failure. Extraction works in a
 * dated folder under BD_TMP, and borrarBackupExtraido deletes only what lies there. The settings
 * come from two places: the folder from an ini file, the schedule from the mi_empresa table.
 */
#include "schema/Backup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Sucesos.h"
#include "platform/base/AppError.h"
#include "platform/base/DatabaseFolders.h"
#include "platform/db/Conexion.h"
#include "platform/files/Cabinet.h"
#include "platform/files/SettingsFile.h"
#include "schema/TrabajoEnCarpeta.h"

namespace forrax::schema {

namespace {

// Extracted databases are kept here, and backupAutomaticoVencido recognises them by this name in
// their path.
const QString kCarpetaRestaurados = QStringLiteral("BD_TMP");

files::SettingsFile ajustes(const QString& carpetaDatos)
{
    return files::SettingsFile(QDir(carpetaDatos).filePath(QStringLiteral("Seteos_Backup.ini")),
                               {{QStringLiteral("Carpeta"), QDir(carpetaDatos).filePath(QStringLiteral("Backups"))}});
}

// Shared precondition of backup and compaction. SQLite refuses VACUUM inside a transaction, so an
// open one is reported here with a clear message.
void soloLocal(db::Conexion& conexion)
{
    if (conexion.engine() != db::Engine::Sqlite)
        throw AppError(AppError::kDatabaseError,
                       QStringLiteral("Los backups se hacen sólo de la base de datos local; la del servidor se respalda en el servidor."));
    if (conexion.transactionLevel() > 0)
        throw AppError(AppError::kDatabaseError, QStringLiteral("No se puede hacer el backup durante una grabación."));
}

// A name inside a backup must be a plain file name: nothing it holds may land outside its folder.
bool nombreSeguro(const QString& nombre)
{
    // Refuses "../x.db" for its slash and "C:x.db" for its colon, as well as the empty name and
    // the two directory names.
    return !nombre.isEmpty() && !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\')) &&
           nombre != QLatin1String(".") && nombre != QLatin1String("..") && !nombre.contains(QLatin1Char(':'));
}

// Packs the copy under a working name beside the backup, checks it, and only then gives it the
// backup's name: a backup cut short never passes for a whole one, and never replaces an older one.
void guardarCab(const QString& cab, const QString& copia, const QString& nombreEnCab)
{
    const QString parcial = nombreSinTerminar(cab);
    try {
        files::empaquetarCab(parcial, copia, nombreEnCab);
        // Reads the finished cabinet's list of contents back and looks for the database's name in
        // it.
        if (!files::contenidoCab(parcial).contains(nombreEnCab))
            throw AppError(75, QStringLiteral("El backup \"%1\" no se pudo verificar.").arg(cab));
        QFile escrito(parcial);
        // QFile::rename does not overwrite: if the final name is already taken it returns false,
        // and the older backup stays as it was.
        if (!escrito.rename(cab))
            throw AppError(75, QStringLiteral("No se puede guardar el backup \"%1\": %2")
                                   .arg(cab, escrito.errorString()));
    } catch (...) {
        QFile::remove(parcial);
        throw;
    }
}

// The copy holds the whole database, password hashes included: SQLite writes it into
// the empty file it is given, made its owner's alone before the first byte.
void crearCopiaPrivada(const QString& copia)
{
    // NewOnly makes the open fail if the file already exists, so the owner-only permissions apply
    // to a file created here. It is closed on leaving the function, before SQLite writes to it.
    QFile archivo(copia);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw AppError(75, QStringLiteral("No se puede crear la copia \"%1\": %2").arg(copia, archivo.errorString()));
}

}  // namespace

QString carpetaBackups(const QString& carpetaDatos)
{
    return ajustes(carpetaDatos).value(QStringLiteral("Carpeta"));
}

void guardarCarpetaBackups(const QString& carpetaDatos, const QString& carpeta)
{
    files::SettingsFile file = ajustes(carpetaDatos);
    file.setValue(QStringLiteral("Carpeta"), carpeta);
    file.save();
}

QString Realizar_Backup(db::Conexion& conexion, const QString& carpeta, bool compactar, int diasBackup, const Fase& fase,
                        const QDate& hoy)
{
    // Checked before anything changes, so a refused backup does not empty the print table.
    soloLocal(conexion);
    anunciar(fase, QStringLiteral("Realizando Backup... Por Favor Espere"));
    if (conexion.tableExists(QStringLiteral("imprimir")))
        conexion.execute(QStringLiteral("DELETE FROM imprimir"));
    if (!QDir().mkpath(carpeta))
        throw AppError(75, QStringLiteral("No se puede crear la carpeta de backups \"%1\".").arg(carpeta));

    // Holds the folder until the function returns, through the compaction and the log entry too.
    const TrabajoEnCarpeta trabajo(conexion, carpeta);

    const QFileInfo base(conexion.settings().path);
    // The name joins the database's name without its last extension and the time to the second, so
    // backups sort by age within the folder.
    const QString cab = QDir(carpeta).filePath(
        QStringLiteral("%1_%2.cab").arg(base.completeBaseName(), QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"))));
    const QString copia = copiarParaBackup(conexion, cab);
    // The uncompressed copy is removed whether or not the packing worked; the exception goes on to
    // the caller.
    try {
        guardarCab(cab, copia, base.fileName());
    } catch (...) {
        QFile::remove(copia);
        throw;
    }
    QFile::remove(copia);

    // Compaction comes after the cabinet has its final name, so a failure in it leaves a complete
    // backup behind.
    if (compactar) {
        anunciar(fase, QStringLiteral("Compactando Base de Datos... Por Favor Espere"));
        Compactar(conexion);
    }
    // Reached only when all the steps before it worked: an exception leaves the old date, and the
    // automatic backup remains due. With 7 days, the next falls a week after `hoy`.
    conexion.execute(QStringLiteral("UPDATE mi_empresa SET proximo_bk = ?"), {hoy.addDays(diasBackup)});
    core::Grabar_Suceso(conexion, QStringLiteral("Backup realizado: ") + cab, hoy);
    return cab;
}

QString copiarParaBackup(db::Conexion& conexion, const QString& cab)
{
    // The added ".copia" keeps this working name apart from the one guardarCab derives from the
    // same `cab`.
    const QString copia = nombreSinTerminar(cab + QStringLiteral(".copia"));
    crearCopiaPrivada(copia);
    try {
        // VACUUM INTO writes a compacted snapshot to another file and leaves the live database as
        // it is.
        conexion.execute(QStringLiteral("VACUUM INTO ?"), {copia});
    } catch (...) {
        QFile::remove(copia);
        throw;
    }
    return copia;
}

void Compactar(db::Conexion& conexion)
{
    soloLocal(conexion);
    conexion.execute(QStringLiteral("VACUUM"));
}

QString extraerBackup(const QString& cab, const QString& carpetaDatos)
{
    // Refused by its name: reading a database file in use, even to find it is not a
    // backup, would drop the process's locks on it.
    if (isOpenDatabaseFile(cab))
        throw AppError(75, QStringLiteral("El archivo \"%1\" es una base de datos en uso, no un backup.").arg(cab));
    const QStringList nombres = files::contenidoCab(cab);
    // A backup holds exactly one file, and its name is checked before anything is extracted.
    if (nombres.size() != 1 || !nombreSeguro(nombres.first()))
        throw AppError(75, QStringLiteral("El archivo \"%1\" no es un backup de este programa.").arg(cab));
    const QDir restaurados(QDir(carpetaDatos).filePath(kCarpetaRestaurados));
    // Remembered so that a failure removes BD_TMP only if this call made it; rmdir in turn removes
    // only an empty folder.
    const bool habia = restaurados.exists();
    // The time to the millisecond gives each extraction a folder of its own, so earlier restored
    // databases are not overwritten.
    const QString destino =
        restaurados.filePath(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz")));
    try {
        files::extraerCab(cab, destino);
        const QString ruta = QDir(destino).filePath(nombres.first());
        if (!QFileInfo::exists(ruta))
            throw AppError(AppError::kFileNotFound,
                           QStringLiteral("El backup \"%1\" no contiene la base de datos.").arg(cab));
        return ruta;
    } catch (...) {
        // A damaged backup leaves no half-extracted database to be opened by mistake.
        QDir(destino).removeRecursively();
        if (!habia)
            QDir().rmdir(restaurados.path());
        throw;
    }
}

bool borrarBackupExtraido(const QString& rutaBackup, const QString& rutaBD, const QString& carpetaDatos)
{
    const QFileInfo backup(rutaBackup);
    // Canonical paths resolve links and ".." before the comparison, and are empty for a file that
    // does not exist. The slash added to the folder below keeps a neighbour such as "BD_TMP2" from
    // matching.
    const QString restaurados = QFileInfo(QDir(carpetaDatos).filePath(kCarpetaRestaurados)).canonicalFilePath();
    const QString archivo = backup.canonicalFilePath();
    if (archivo.isEmpty() || restaurados.isEmpty() || !archivo.startsWith(restaurados + QLatin1Char('/')) ||
        archivo == QFileInfo(rutaBD).canonicalFilePath())
        return false;
    // SQLite may leave a write-ahead log and its shared-memory index beside the database; they go
    // with it.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(archivo + suffix);
    QDir().rmdir(backup.absolutePath());  // only when nothing else is left in it
    return true;
}

AjustesBackup leerAjustesBackup(db::Conexion& conexion)
{
    AjustesBackup a;
    const db::Recordset fila = conexion.query(QStringLiteral("SELECT backup, dias_backup, NoRepara FROM mi_empresa"));
    // Without a company row the defaults of the struct stand: no automatic backup, 7 days.
    if (!fila.empty()) {
        a.Hacer_Backup = db::comoBool(fila.at(0, 0));
        a.Dias_Backup = fila.at(0, 1).toInt();
        a.No_Reparar = db::comoBool(fila.at(0, 2));
    }
    return a;
}

bool backupAutomaticoVencido(db::Conexion& conexion, const QDate& hoy)
{
    // Server databases and restored ones are ruled out first, before any query is made.
    if (conexion.engine() != db::Engine::Sqlite || conexion.settings().path.contains(kCarpetaRestaurados))
        return false;
    if (!leerAjustesBackup(conexion).Hacer_Backup)
        return false;
    // A missing or unreadable date counts as due, so the first automatic backup needs no date set
    // beforehand. A date equal to `hoy` is due as well.
    const QDate proximo = db::comoFecha(conexion.scalar(QStringLiteral("SELECT proximo_bk FROM mi_empresa")));
    return !proximo.isValid() || proximo <= hoy;
}

}  // namespace forrax::schema
