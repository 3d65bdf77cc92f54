/*
 * Reads one export file, checks it, shares its groups among the herds and stores the outcome as a
 * milking. Everything that can be wrong with the file is tested before the transaction opens, and
 * such faults leave as an exception naming the file. The milking is saved with the file's name and
 * last change, which later serve to recognise the same export. Callers can hook in extra work just
 * before the commit; folder runs and imports by hand share this one path.
 */
#include "production/ImportacionCsv.h"

#include <QDateTime>
#include <QFileInfo>

#include "core/Empresa.h"
#include "core/Formato.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "platform/files/TextFile.h"
#include "production/Ordene.h"
#include "production/Produccion.h"
#include "production/Reparto.h"

namespace forrax::production {

namespace {

QString textoFalla(const QString& archivo, const FallaLinea& falla, const QString& lugar)
{
    const QString nombre = QFileInfo(archivo).fileName();
    if (falla.linea == 0)
        return QStringLiteral("El archivo %1 no se importo: %2").arg(nombre, falla.motivo);
    return QStringLiteral("El archivo %1 no se importo: %2 %3 %4")
        .arg(nombre, lugar)
        .arg(falla.linea)
        .arg(falla.motivo);
}

QDate fechaDeArchivo(const QString& ruta, ProgramaRodeo programa)
{
    const QFileInfo info(ruta);
    // Throws FallaLinea when the name has no date, so it has to be called inside the try of
    // importarExportacion, which adds the file name to the message.
    if (programa == ProgramaRodeo::DairyComp)
        return info.lastModified().date();
    const std::optional<QDate> fecha = fechaDeNombre(info.fileName());
    if (!fecha)
        throw FallaLinea { 0, QStringLiteral("su nombre no lleva la fecha del ordeñe (_aaaammdd)") };
    return *fecha;
}

// The file's last change as the milking keeps it: to the second, as both engines store it.
QDateTime cambioDeArchivo(const QString& ruta)
{
    QDateTime cambio = QFileInfo(ruta).lastModified();
    // Milliseconds are cut, not rounded: 10:15:30.750 becomes 10:15:30. Storing and looking up
    // both go through here; if one of them kept the fraction, the equality in exportacionGuardada
    // would fail.
    cambio.setTime(QTime(cambio.time().hour(), cambio.time().minute(), cambio.time().second()));
    return cambio;
}

} // namespace

// Name and last change must both match, so a file written again under the same name counts as a
// new export. The folder is not compared.
bool exportacionGuardada(db::Conexion& conexion, const QString& ruta)
{
    return conexion
               .scalar(QStringLiteral("SELECT COUNT(*) FROM Produccion_Lactea WHERE Archivo = ? AND Fecha_Archivo = ?"),
                   { QFileInfo(ruta).fileName(), cambioDeArchivo(ruta) })
               .toLongLong()
        > 0;
}

AjustesExportacion ajustesExportacion(const core::Empresa& empresa)
{
    // The values are given by position and most are strings, so their order must follow the fields
    // of AjustesExportacion; a swap would go unnoticed by the compiler.
    return { empresa.Tipo_Delpro, empresa.Ruta_Delpro, empresa.Archivo_Delpro, empresa.Delim_Campo,
        empresa.Delim_Decimal, empresa.Act_Cabezas_Delpro };
}

ProgramaRodeo programaElegido(const AjustesExportacion& ajustes)
{
    return ajustes.tipo == QLatin1String("dairy") ? ProgramaRodeo::DairyComp : ProgramaRodeo::DelPro;
}

FormatoExportacion formatoExportacion(const AjustesExportacion& ajustes, ProgramaRodeo programa)
{
    // The check has to precede front(), which may not be called on an empty string. Only the first
    // character is used, so ";;" acts as ';', while the decimal delimiter is passed on whole.
    if (ajustes.delimCampo.isEmpty())
        throw AppError(AppError::kInvalidPropertyValue,
            QStringLiteral("Falta el delimitador de campos de los archivos externos: verificar el mismo en "
                           "Tablero de Control - Datos Remotos"));
    return { programa, ajustes.delimCampo.front(), ajustes.delimDecimal };
}

ArchivoInvalido::ArchivoInvalido(const QString& archivo, const FallaLinea& falla, const QString& lugar)
    : AppError(AppError::kInvalidPropertyValue, textoFalla(archivo, falla, lugar))
{
}

ArchivoImportado importarExportacion(db::Conexion& conexion, const QString& ruta, const FormatoExportacion& formato,
    const QString& usuario, const QDate& hoy, const AntesDeConfirmar& antes)
{
    const bool dairy = formato.programa == ProgramaRodeo::DairyComp;
    ArchivoImportado importado;
    QVector<Grupo> grupos;
    // Only FallaLinea is translated here; any other exception, such as one from reading the file,
    // passes through unchanged.
    try {
        const QStringList lineas = files::leerLineas(ruta);
        if (lineas.isEmpty())
            throw FallaLinea { 0, QStringLiteral("esta vacio") };
        importado.filas = leerExportacion(lineas, formato);
        if (importado.filas.isEmpty())
            throw FallaLinea { 0, QStringLiteral("no tiene lineas de datos") };
        importado.fecha = fechaDeArchivo(ruta, formato.programa);
        // An export dated today is accepted; only a later day is refused.
        if (importado.fecha > hoy)
            throw FallaLinea { 0,
                QStringLiteral("su fecha %1 es posterior a hoy").arg(core::formatoFecha(importado.fecha)) };
        // Exactly one group per row, in row order, even when a code repeats. That is what lets
        // rodeoDeGrupo be used below as the herd of each row.
        for (const FilaExportacion& f : importado.filas)
            grupos.append({ f.codigo, f.cabezas, f.litros });
    } catch (const FallaLinea& falla) {
        throw ArchivoInvalido(ruta, falla);
    }
    db::Transaccion t(conexion);
    const Reparto reparto = repartir(rodeosConCodigos(conexion), grupos, ReglaReparto::Exportacion);
    importado.rodeoDeFila = reparto.rodeoDeGrupo;
    importado.sinRodeo = gruposSinRodeo(grupos, reparto);
    Ordene ordene = nuevoOrdene(
        importado.fecha, usuario, dairy ? QStringLiteral("Dairycomp") : QStringLiteral("Delpro"), reparto.lineas);
    // Set before guardarOrdene so that they are stored with the milking; without them
    // exportacionGuardada could not find it.
    ordene.archivo = QFileInfo(ruta).fileName();
    ordene.fechaArchivo = cambioDeArchivo(ruta);
    importado.ordene = guardarOrdene(conexion, ordene);
    // An empty std::function throws when called, hence the test. The id is already filled in at
    // this point, and an exception from the callback skips the commit.
    if (antes)
        antes(importado);
    t.commit();
    return importado;
}

QString avisoSinRodeo(const QString& ruta, const QVector<Grupo>& sinRodeo)
{
    if (sinRodeo.isEmpty())
        return {};
    QStringList grupos;
    // Each group is shown with what was left out, such as "7 (40 cabezas, 90 litros)", so the
    // missing amounts can be traced to their code.
    for (const Grupo& g : sinRodeo)
        grupos << QStringLiteral("%1 (%2 cabezas, %3 litros)")
                      .arg(g.codigo, core::formatoNumero(g.cabezas, 0), core::formatoNumero(g.litros, 0));
    return QStringLiteral("El archivo %1 se importo sin los grupos que ningun rodeo toma (ID al Importar): %2")
        .arg(QFileInfo(ruta).fileName(), grupos.join(QStringLiteral(", ")));
}

// Passes no callback, so no ration is booked, and does not rename the file. If a folder run later
// meets the same file unchanged, it finds it stored and only marks it.
ArchivoImportado LeerDatos_CSV(db::Conexion& conexion, const QString& ruta, const AjustesExportacion& ajustes,
    const QString& usuario, const QDate& hoy)
{
    return importarExportacion(conexion, ruta, formatoExportacion(ajustes, programaElegido(ajustes)), usuario, hoy);
}

} // namespace forrax::production
