/*
 * Loads and stores the program's look, which is split over two files in one folder. Two helpers
 * give the location of each file, so reading and saving meet at the same place.
 */
#include "core/Seteos.h"

#include <QDir>
#include <QFileInfo>

#include "platform/files/SettingsFile.h"
#include "platform/files/TextFile.h"

namespace forrax::core {

namespace {

files::SettingsFile archivoSeteos(const QString& carpeta)
{
    return files::SettingsFile(QDir(carpeta).filePath(QStringLiteral("Seteos.ini")),
                               {{QStringLiteral("Colores"), QStringLiteral("1")}, {QStringLiteral("Tipo"), QStringLiteral("Standar")}},
                               QStringLiteral(":"));
}

QString archivoColores(const QString& carpeta)
{
    return QDir(carpeta).filePath(QStringLiteral("Colores.txt"));
}

}  // namespace

Apariencia Seteos(const QString& carpeta)
{
    Apariencia a;
    const files::SettingsFile seteos = archivoSeteos(carpeta);
    bool ok = false;
    // The key "Colores" holds the skin number; the colour scheme comes from the other file.
    const int estilo = seteos.value(QStringLiteral("Colores")).toInt(&ok);
    a.Estilo_Visual = ok ? estilo : -1;  // not a number: no skin
    a.Tipo = seteos.value(QStringLiteral("Tipo"));
    if (QFileInfo::exists(archivoColores(carpeta))) {
        const QStringList lines = files::leerLineas(archivoColores(carpeta));
        // A 2 anywhere in the first line selects scheme 2, so " 2" does as well; an empty file
        // gives 1.
        a.Esquema_Colores = !lines.isEmpty() && lines.first().contains(QLatin1Char('2')) ? 2 : 1;
    }
    return a;
}

void Guardar_Seteos(const QString& carpeta, const Apariencia& apariencia)
{
    files::SettingsFile seteos = archivoSeteos(carpeta);
    seteos.setValue(QStringLiteral("Colores"), QString::number(apariencia.Estilo_Visual));
    seteos.setValue(QStringLiteral("Tipo"), apariencia.Tipo);
    seteos.save();
    // Schemes other than 2 are stored as 1, the same two values that reading can give.
    files::escribirLineas(archivoColores(carpeta), {QString::number(apariencia.Esquema_Colores == 2 ? 2 : 1)});
}

}  // namespace forrax::core
