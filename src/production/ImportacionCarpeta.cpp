/*
 * Runs over a folder of herd program exports and turns each unread file into a stored milking. The
 * settings are checked first, then the files are taken in name order, each with its own
 * transaction, error handling and log line, and the head counts are refreshed last. Whether a file
 * is done is kept in two places, the database and its name, and the steps are ordered so that the
 * two can be brought back together by a later run. What happened to the files is gathered in one
 * result object passed along the run.
 */
#include "production/ImportacionCarpeta.h"

#include <QDir>
#include <QFile>

#include "core/Sucesos.h"
#include "platform/db/Conexion.h"
#include "production/ViajeFosa.h"

namespace forrax::production {

namespace {

// The user the folder import stores its milkings under.
const QString kUsuarioCarpeta = QStringLiteral("Quinterm");

// The match is exact and case-sensitive. Any other setting gives no program and stops the run,
// unlike programaElegido, which falls back to a default for files chosen by hand.
std::optional<ProgramaRodeo> programaDeCarpeta(const QString& tipo)
{
    if (tipo == QLatin1String("delpro"))
        return ProgramaRodeo::DelPro;
    if (tipo == QLatin1String("dairy"))
        return ProgramaRodeo::DairyComp;
    return std::nullopt;
}

QStringList archivosSinLeer(const QDir& carpeta, const QString& archivo, ProgramaRodeo programa)
{
    const QString patron
        = archivo + (programa == ProgramaRodeo::DelPro ? QStringLiteral("*.csv") : QStringLiteral(".csv"));
    QStringList nombres;
    // Names containing "leido" are skipped because a wide pattern can match them again: with an
    // empty configured name the first pattern is "*.csv", which also takes files already marked.
    for (const QString& nombre : carpeta.entryList({ patron }, QDir::Files, QDir::Name))
        if (!nombre.contains(QLatin1String("leido")))
            nombres << nombre;
    return nombres;
}

// QFile::rename does not overwrite, so a target name already in use fails too. The exception
// reaches LeerDatos_Sincro, which reports the file as failed although its milking may already be
// committed.
void marcarLeido(const QString& ruta, const QString& leido)
{
    QFile archivo(ruta);
    if (!archivo.rename(leido))
        throw AppError(AppError::kFileAccess,
            QStringLiteral("No se pudo marcar como leido el archivo %1: %2")
                .arg(QFileInfo(ruta).fileName(), archivo.errorString()));
}

QVector<FilaFosa> filasFosa(const ArchivoImportado& importado)
{
    QVector<FilaFosa> filas;
    // Both lists are read with the same index: rodeoDeFila holds one entry per export row, in row
    // order.
    for (int i = 0; i < importado.filas.size(); ++i)
        filas.append({ importado.rodeoDeFila[i], importado.filas[i].cabezas, importado.filas[i].kgFosa });
    return filas;
}

} // namespace

QString nombreLeido(const QString& nombre, ProgramaRodeo programa, const QDateTime& ahora)
{
    // One program's exports have varying names, so a prefix is enough. The other always uses the
    // same name, so the time of the run is added to keep earlier read files from clashing;
    // semicolons replace the colons, which Windows forbids in file names, as in "14;07;09".
    if (programa == ProgramaRodeo::DelPro)
        return QStringLiteral("--leido--") + nombre;
    return QStringLiteral("--leido--") + ahora.toString(QStringLiteral("dd-MM-yyyy HH;mm;ss")) + QLatin1Char(' ')
        + nombre;
}

namespace {

// Stores one export of the folder with its parlour ration in one transaction, then marks
// it read, or leaves it unread and says why; the event log has a line of it either way.
// The file is renamed only once its milking is committed: a run stopped in between
// leaves it unread with its milking stored, and the next run only marks it.
void LeerDatos_Sincro(db::Conexion& conexion, const QDir& carpeta, const QString& nombre,
    const FormatoExportacion& formato, const QDateTime& ahora, ResultadoCarpeta& resultado)
{
    const QString ruta = carpeta.filePath(nombre);
    const QString leido = carpeta.filePath(nombreLeido(nombre, formato.programa, ahora));
    const QString hora = ahora.time().toString(QStringLiteral("HH:mm:ss"));
    QString avisoFosa;
    // Runs inside the import's transaction, so the trip and the milking are committed together or
    // not at all. When no ration is found, only the notice is kept and the milking is still
    // stored.
    const auto fosa = [&](const ArchivoImportado& importado) {
        if (formato.programa == ProgramaRodeo::DelPro) {
            const BusquedaFosa busqueda = buscarRacionFosa(conexion);
            if (busqueda.racion)
                Dar_Viaje_Fosa(conexion, importado.fecha, *busqueda.racion, filasFosa(importado));
            avisoFosa = busqueda.aviso;
        }
    };
    try {
        // For an export already stored, the import and its ration are both skipped and control
        // goes straight to the marking, which keeps the trip from being booked twice.
        if (!exportacionGuardada(conexion, ruta))
            if (const QString aviso = avisoSinRodeo(
                    ruta, importarExportacion(conexion, ruta, formato, kUsuarioCarpeta, ahora.date(), fosa).sinRodeo);
                !aviso.isEmpty())
                resultado.avisosGrupos << aviso;
        marcarLeido(ruta, leido);
    } catch (const AppError& error) {
        resultado.fallas << error.description();
        core::Grabar_Suceso(conexion,
            mensajeError(error, QStringLiteral("LeerDatos_Sincro"), QStringLiteral("Formulario FrmCabProd"))
                + QLatin1Char(' ') + hora,
            ahora.date());
        // Leaving here keeps a failed file out of importados and drops its ration notice; the
        // caller goes on with the next file.
        return;
    }
    resultado.importados << nombre;
    if (!avisoFosa.isEmpty())
        resultado.avisosFosa << avisoFosa;
    core::Grabar_Suceso(conexion,
        QStringLiteral("La importacion del archivo ") + nombre + QStringLiteral(" ha sido guardada correctamente - ")
            + hora,
        ahora.date());
}

} // namespace

ResultadoCarpeta Abrir_Sincro(
    db::Conexion& conexion, const AjustesExportacion& ajustes, const QDateTime& ahora, const FaseCarpeta& fase)
{
    ResultadoCarpeta resultado;
    const std::optional<ProgramaRodeo> programa = programaDeCarpeta(ajustes.tipo);
    if (!programa) {
        resultado.aviso = QStringLiteral("No se encontro la definicion de lectura de archivos externos");
        return resultado;
    }
    const QDir carpeta(ajustes.ruta);
    // The empty path needs its own test: QDir takes it as the working directory, which exists, and
    // the run would read files from there.
    if (ajustes.ruta.isEmpty() || !carpeta.exists()) {
        // The wording is the program's own, doubled quotes and all.
        resultado.aviso = QStringLiteral("no pudo encontrar la ruta de importacion de archivos de Delpro ''")
            + ajustes.ruta
            + QStringLiteral("'', verificar la misma en Forrax Pleniter desde Tablero de Control - Datos Remotos");
        return resultado;
    }
    // Throws when the field delimiter is missing, before any file is opened; that error is not
    // caught here and ends the run.
    FormatoExportacion formato = formatoExportacion(ajustes, *programa);
    formato.leerFosa = true;  // the parlour ration of each file is booked
    const QStringList nombres = archivosSinLeer(carpeta, ajustes.archivo, *programa);
    if (!nombres.isEmpty())
        fase(kLeyendo);
    for (const QString& nombre : nombres)
        LeerDatos_Sincro(conexion, carpeta, nombre, formato, ahora, resultado);
    // Comes after the files so that the milkings just stored can count as the latest; it also runs
    // when the folder had nothing to read.
    if (ajustes.actualizarCabezas) {
        fase(QStringLiteral("Espere...Actualizando Cabezas de Rodeos"));
        resultado.cabezas = SincroCab(conexion);
    }
    return resultado;
}

} // namespace forrax::production
