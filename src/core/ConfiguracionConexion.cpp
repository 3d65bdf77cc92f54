/*
 * Reads and writes the program's connection settings and list of companies, and reads a few
 * general texts, from files in the folder passed in. leer and grabar both go through
 * abrirConexion, so they agree on file, keys and separator, and ajustes turns the loaded values
 * into what the database layer connects with. A change of a company's database reads the whole
 * list, alters it in memory and writes it anew.
 */
#include "core/ConfiguracionConexion.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "platform/files/SettingsFile.h"
#include "platform/files/TextFile.h"

namespace forrax::core {

namespace {

const QString kArchivoConexion = QStringLiteral("seteos_conexion.ini");
const QString kArchivoEmpresas = QStringLiteral("conexion.txt");
const QString kArchivoPrincipal = QStringLiteral("Seteos_Principal.ini");

// Pairs each key with a default text taken from defaults; a new setting needs its key here as well
// as in leer and grabar.
files::SettingsFile abrirConexion(const QString& carpeta, const ConfiguracionConexion& defaults)
{
    return files::SettingsFile(QDir(carpeta).filePath(kArchivoConexion),
                               {{QStringLiteral("Conexion"), defaults.Tipo_Conexion},
                                {QStringLiteral("Servidor"), defaults.Servidor_BD},
                                {QStringLiteral("Puerto"), QString::number(defaults.Puerto_BD)},
                                {QStringLiteral("Base"), defaults.Base_BD},
                                {QStringLiteral("Usuario"), defaults.Usuario_BD},
                                {QStringLiteral("Password"), defaults.Pass_BD},
                                {QStringLiteral("Usuario_Reportes"), defaults.Usuario_Reportes},
                                {QStringLiteral("Password_Reportes"), defaults.Pass_Reportes},
                                {QStringLiteral("Forzar"), defaults.Forzar ? QStringLiteral("Si") : QStringLiteral("No")}},
                               QStringLiteral(": "), true);
}

}  // namespace

ConfiguracionConexion ConfiguracionConexion::leer(const QString& carpeta)
{
    const ConfiguracionConexion defaults;
    const files::SettingsFile file = abrirConexion(carpeta, defaults);
    ConfiguracionConexion c;
    c.Tipo_Conexion = file.value(QStringLiteral("Conexion"));
    c.Servidor_BD = file.value(QStringLiteral("Servidor"));
    c.Puerto_BD = file.positiveInt(QStringLiteral("Puerto"), defaults.Puerto_BD);
    c.Base_BD = file.value(QStringLiteral("Base"));
    c.Usuario_BD = file.value(QStringLiteral("Usuario"));
    c.Pass_BD = file.value(QStringLiteral("Password"));
    c.Usuario_Reportes = file.value(QStringLiteral("Usuario_Reportes"));
    c.Pass_Reportes = file.value(QStringLiteral("Password_Reportes"));
    // Any text other than Si, in whatever case, counts as No.
    c.Forzar = file.value(QStringLiteral("Forzar")).compare(QLatin1String("Si"), Qt::CaseInsensitive) == 0;
    return c;
}

// Opens the file with the object's own values as defaults and then sets each key, so values
// already in the file are replaced as well.
void ConfiguracionConexion::grabar(const QString& carpeta) const
{
    files::SettingsFile file = abrirConexion(carpeta, *this);
    file.setValue(QStringLiteral("Conexion"), Tipo_Conexion);
    file.setValue(QStringLiteral("Servidor"), Servidor_BD);
    file.setValue(QStringLiteral("Puerto"), QString::number(Puerto_BD));
    file.setValue(QStringLiteral("Base"), Base_BD);
    file.setValue(QStringLiteral("Usuario"), Usuario_BD);
    file.setValue(QStringLiteral("Password"), Pass_BD);
    file.setValue(QStringLiteral("Usuario_Reportes"), Usuario_Reportes);
    file.setValue(QStringLiteral("Password_Reportes"), Pass_Reportes);
    file.setValue(QStringLiteral("Forzar"), Forzar ? QStringLiteral("Si") : QStringLiteral("No"));
    file.save();
}

// Takes the database from base, not from Base_BD, so that companies can differ in database while
// sharing server and account. Path and server values are both filled in, whatever the engine.
db::ConnectionSettings ConfiguracionConexion::ajustes(const QString& ruta, const QString& base) const
{
    db::ConnectionSettings s;
    s.engine = db::ConnectionSettings::engineFor(Tipo_Conexion);
    s.path = ruta;
    s.host = Servidor_BD;
    s.port = Puerto_BD;
    s.database = base;
    s.user = Usuario_BD;
    s.password = Pass_BD;
    s.reportsUser = Usuario_Reportes;
    s.reportsPassword = Pass_Reportes;
    return s;
}

QString rutaBaseLocalPredeterminada(const QString& carpeta)
{
    return QDir(carpeta).filePath(QStringLiteral("forrax.db"));
}

QVector<EntradaEmpresa> leerEmpresas(const QString& carpeta)
{
    const QString path = QDir(carpeta).filePath(kArchivoEmpresas);
    // Written first and then read like any other file, so a new install gets its one company by
    // the same path.
    if (!QFileInfo::exists(path))
        grabarEmpresas(carpeta, {{QStringLiteral("Principal"), rutaBaseLocalPredeterminada(carpeta)}});
    QVector<EntradaEmpresa> empresas;
    for (const QString& line : files::leerLineas(path)) {
        if (line.trimmed().isEmpty())
            continue;
        // Splits at the first semicolon: "Norte;datos/norte.db" gives the name Norte and the
        // database datos/norte.db, and later semicolons stay in the database part.
        const int separator = line.indexOf(QLatin1Char(';'));
        // A bare path is named after its file without the last suffix: datos/campo.sur.db gives
        // campo.sur.
        if (separator < 0)
            empresas.append({QFileInfo(line.trimmed()).completeBaseName(), line.trimmed()});
        else
            empresas.append({line.left(separator).trimmed(), line.mid(separator + 1).trimmed()});
    }
    return empresas;
}

// Replaces the whole file with name;database lines, so a company read from a bare path comes back
// with its name in front.
void grabarEmpresas(const QString& carpeta, const QVector<EntradaEmpresa>& empresas)
{
    QStringList lines;
    for (const EntradaEmpresa& e : empresas)
        lines << e.nombre + QLatin1Char(';') + e.base;
    files::escribirLineas(QDir(carpeta).filePath(kArchivoEmpresas), lines);
}

void cambiarBaseEmpresa(const QString& carpeta, const QString& anterior, const QString& nueva)
{
    QVector<EntradaEmpresa> empresas = leerEmpresas(carpeta);
    // Compared as exact text, so another spelling of the same path does not match and the first
    // company is changed instead.
    auto it = std::find_if(empresas.begin(), empresas.end(), [&](const EntradaEmpresa& e) { return e.base == anterior; });
    if (it == empresas.end())
        it = empresas.begin();
    // Still at the end only when the list is empty, as with a file of blank lines alone; there is
    // no entry to change then, so one is added.
    if (it == empresas.end())
        empresas.append({QStringLiteral("Principal"), nueva});
    else
        it->base = nueva;
    grabarEmpresas(carpeta, empresas);
}

namespace {

// Holds the keys and default texts in one place, so the readers below cannot disagree on them.
files::SettingsFile archivoPrincipal(const QString& carpeta)
{
    return files::SettingsFile(QDir(carpeta).filePath(kArchivoPrincipal),
                               {{QStringLiteral("Modo"), QStringLiteral("Uniempresa")},
                                {QStringLiteral("Contacto"), QStringLiteral("Soporte técnico: consulte a su proveedor")},
                                {QStringLiteral("Mapa"), QStringLiteral("https://maps.google.com/maps")}});
}

}  // namespace

QString leerModoEmpresa(const QString& carpeta)
{
    return archivoPrincipal(carpeta).value(QStringLiteral("Modo"));
}

QString leerContacto(const QString& carpeta)
{
    return archivoPrincipal(carpeta).value(QStringLiteral("Contacto"));
}

QString leerMapa(const QString& carpeta)
{
    return archivoPrincipal(carpeta).value(QStringLiteral("Mapa"));
}

// Any other text, an empty one included, means a single company.
bool esMultiempresa(const QString& modo)
{
    return modo.compare(QLatin1String("multiempresa"), Qt::CaseInsensitive) == 0;
}

}  // namespace forrax::core
