#include "production/ImportacionCarpeta.h"

#include <QDir>
#include <QFile>

#include "core/Sucesos.h"
#include "platform/db/Conexion.h"
#include "production/ViajeFosa.h"

namespace forrax::production {

namespace {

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
    const QString patron = archivo + (programa == ProgramaRodeo::DelPro ? QStringLiteral("*.csv") : QStringLiteral(".csv"));
    QStringList nombres;
    for (const QString& nombre : carpeta.entryList({patron}, QDir::Files, QDir::Name))
        if (!nombre.contains(QLatin1String("leido")))
            nombres << nombre;
    return nombres;
}

void marcarLeido(const QString& ruta, const QString& nuevoNombre)
{
    QFile archivo(ruta);
    if (!archivo.rename(QFileInfo(ruta).dir().filePath(nuevoNombre)))
        throw AppError(AppError::kFileAccess, QStringLiteral("No se pudo marcar como leido el archivo %1: %2")
                                                  .arg(QFileInfo(ruta).fileName(), archivo.errorString()));
}

QVector<FilaFosa> filasFosa(const ArchivoImportado& importado)
{
    QVector<FilaFosa> filas;
    for (int i = 0; i < importado.filas.size(); ++i)
        filas.append({importado.rodeoDeFila[i], importado.filas[i].cabezas, importado.filas[i].kgFosa});
    return filas;
}

}  // namespace

QString nombreLeido(const QString& nombre, ProgramaRodeo programa, const QDateTime& ahora)
{
    if (programa == ProgramaRodeo::DelPro)
        return QStringLiteral("--leido--") + nombre;
    return QStringLiteral("--leido--") + ahora.toString(QStringLiteral("dd-MM-yyyy HH;mm;ss")) + QLatin1Char(' ') + nombre;
}

ResultadoCarpeta Abrir_Sincro(db::Conexion& conexion, const AjustesExportacion& ajustes, const QDateTime& ahora)
{
    ResultadoCarpeta resultado;
    const std::optional<ProgramaRodeo> programa = programaDeCarpeta(ajustes.tipo);
    if (!programa) {
        resultado.aviso = QStringLiteral("No se encontro la definicion de lectura de archivos externos");
        return resultado;
    }
    const QDir carpeta(ajustes.ruta);
    if (ajustes.ruta.isEmpty() || !carpeta.exists()) {
        // The wording is the program's own, doubled quotes and all.
        resultado.aviso = QStringLiteral("no pudo encontrar la ruta de importacion de archivos de Delpro ''") + ajustes.ruta +
                          QStringLiteral("'', verificar la misma en Forrax Pleniter desde Tablero de Control - Datos Remotos");
        return resultado;
    }
    const FormatoExportacion formato = formatoExportacion(ajustes, *programa);
    const QString hora = ahora.time().toString(QStringLiteral("HH:mm:ss"));
    for (const QString& nombre : archivosSinLeer(carpeta, ajustes.archivo, *programa)) {
        const QString ruta = carpeta.filePath(nombre);
        QString avisoFosa;
        const auto fosaYMarca = [&](const ArchivoImportado& importado) {
            if (*programa == ProgramaRodeo::DelPro) {
                const BusquedaFosa fosa = buscarRacionFosa(conexion);
                if (fosa.racion)
                    Dar_Viaje_Fosa(conexion, importado.fecha, *fosa.racion, filasFosa(importado));
                avisoFosa = fosa.aviso;
            }
            marcarLeido(ruta, nombreLeido(nombre, *programa, ahora));
        };
        try {
            importarExportacion(conexion, ruta, formato, QString::fromLatin1(kUsuarioCarpeta), ahora.date(), fosaYMarca);
        } catch (const AppError& error) {
            // A rename done before a commit that failed is undone, so that the file is read again.
            const QString leido = carpeta.filePath(nombreLeido(nombre, *programa, ahora));
            if (QFile::exists(leido) && !QFile::exists(ruta))
                QFile::rename(leido, ruta);
            resultado.fallas << error.description();
            core::Grabar_Suceso(conexion, mensajeError(error, QStringLiteral("LeerDatos_Sincro"), QStringLiteral("Formulario FrmCabProd")) +
                                              QLatin1Char(' ') + hora,
                                ahora.date());
            continue;
        }
        resultado.importados << nombre;
        if (!avisoFosa.isEmpty())
            resultado.avisosFosa << avisoFosa;
        core::Grabar_Suceso(conexion,
                            QStringLiteral("La importacion del archivo ") + nombre +
                                QStringLiteral(" ha sido guardada correctamente - ") + hora,
                            ahora.date());
    }
    if (ajustes.actualizarCabezas)
        resultado.cabezas = SincroCab(conexion);
    return resultado;
}

}  // namespace forrax::production
