/*
 * Reads, compares and stamps the schema version kept in the Version table. verificarVersion takes
 * the stored number, then checks the marker, and compares numbers only when both are there.
 * estamparVersion writes number and marker together, so the marker column must exist by then.
 */
#include "schema/VersionBase.h"

#include <QStringList>

#include "ProgramVersion.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "schema/PasosTablas.h"

namespace forrax::schema {

namespace {

// What this program writes beside its version; the older program never wrote it.
const QString kMarcaPropia = QStringLiteral("Forrax");

}  // namespace

// Missing parts count as 0, so "1.2" equals "1.2.0"; a part that is not a number counts as 0 too.
int compararVersiones(const QString& a, const QString& b)
{
    const QStringList left = a.trimmed().split(QLatin1Char('.'));
    const QStringList right = b.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const int x = i < left.size() ? left[i].toInt() : 0;
        const int y = i < right.size() ? right[i].toInt() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QString versionGuardada(db::Conexion& conexion)
{
    try {
        return conexion.scalar(QStringLiteral("SELECT version FROM Version")).toString().trimmed();
    } catch (const AppError& error) {
        // Only a missing table or column means that there is no version. Any other failure goes
        // up, or a database that could not be read would pass for an old one.
        if (error.kind() == DbErrorKind::MissingTable || error.kind() == DbErrorKind::MissingColumn)
            return {};
        throw;
    }
}

bool versionPropia(db::Conexion& conexion)
{
    // The column is tested first, since selecting it from a table without it would fail.
    return tieneColumna(conexion, QStringLiteral("Version"), QStringLiteral("programa")) &&
           conexion.scalar(QStringLiteral("SELECT programa FROM Version")).toString() == kMarcaPropia;
}

void estamparVersion(db::Conexion& conexion, const QString& version)
{
    // The update has no WHERE, so it stamps whatever rows the table has.
    if (conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM Version")).toInt() == 0)
        conexion.execute(QStringLiteral("INSERT INTO Version (version, programa) VALUES (?, ?)"), {version, kMarcaPropia});
    else
        conexion.execute(QStringLiteral("UPDATE Version SET version = ?, programa = ?"), {version, kMarcaPropia});
}

EstadoVersion verificarVersion(db::Conexion& conexion, QString* guardada)
{
    // Handed to the caller before any decision, so it is filled for every result.
    const QString stored = versionGuardada(conexion);
    if (guardada)
        *guardada = stored;
    // An unmarked "5.2.11" ends here as Anterior, before its number is compared.
    if (stored.isEmpty() || !versionPropia(conexion))
        return EstadoVersion::Anterior;
    const int order = compararVersiones(stored, QString::fromLatin1(kVersionText));
    return order == 0 ? EstadoVersion::Igual : order < 0 ? EstadoVersion::Anterior : EstadoVersion::Posterior;
}

QString textoVersionPosterior(const QString& guardada)
{
    return QStringLiteral("La base de datos corresponde a la versión %1 del programa y este programa es la versión %2.\n"
                          "Actualice el programa para usar esta base de datos.")
        .arg(guardada, QString::fromLatin1(kVersionText));
}

VersionPosterior::VersionPosterior(const QString& guardada)
    : AppError(5, textoVersionPosterior(guardada))
{
}

}  // namespace forrax::schema
