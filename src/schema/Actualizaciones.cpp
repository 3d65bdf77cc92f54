/*
 * Keeps the settings of the update server and finds out whether it offers a version newer than the
 * program's. The search lists the server's folder through a function the caller supplies, picks
 * the highest version among the file names, and compares it with the program's. Failures come back
 * as text in the result instead of as AppError.
 */
#include "schema/Actualizaciones.h"

#include <QDir>
#include <QRegularExpression>

#include "platform/base/AppError.h"
#include "platform/files/SettingsFile.h"
#include "schema/VersionBase.h"

namespace forrax::schema {

namespace {

// Reading and saving both open the file here, so they share its name, its keys and its layout. The
// values of `d` are handed over as the defaults of the keys.
files::SettingsFile archivo(const QString& carpetaDatos, const AjustesActualizacion& d)
{
    return files::SettingsFile(QDir(carpetaDatos).filePath(QStringLiteral("Seteos_Actualizacion.ini")),
                               {{QStringLiteral("Servidor"), d.servidor},
                                {QStringLiteral("Puerto"), QString::number(d.puerto)},
                                {QStringLiteral("Usuario"), d.usuario},
                                {QStringLiteral("Password"), d.password},
                                {QStringLiteral("Carpeta"), d.carpeta},
                                {QStringLiteral("Pagina"), d.pagina},
                                {QStringLiteral("Prefijo"), d.prefijo}},
                               QStringLiteral(": "), true);
}

}  // namespace

AjustesActualizacion leerAjustesActualizacion(const QString& carpetaDatos)
{
    // A fresh object supplies the defaults declared in the struct, such as port 21 and the
    // "forrax" prefix.
    const AjustesActualizacion d;
    const files::SettingsFile f = archivo(carpetaDatos, d);
    AjustesActualizacion a;
    a.servidor = f.value(QStringLiteral("Servidor"));
    a.puerto = f.positiveInt(QStringLiteral("Puerto"), d.puerto);
    a.usuario = f.value(QStringLiteral("Usuario"));
    a.password = f.value(QStringLiteral("Password"));
    a.carpeta = f.value(QStringLiteral("Carpeta"));
    a.pagina = f.value(QStringLiteral("Pagina"));
    a.prefijo = f.value(QStringLiteral("Prefijo"));
    return a;
}

void guardarAjustesActualizacion(const QString& carpetaDatos, const AjustesActualizacion& a)
{
    files::SettingsFile f = archivo(carpetaDatos, a);
    f.setValue(QStringLiteral("Servidor"), a.servidor);
    f.setValue(QStringLiteral("Puerto"), QString::number(a.puerto));
    f.setValue(QStringLiteral("Usuario"), a.usuario);
    f.setValue(QStringLiteral("Password"), a.password);
    f.setValue(QStringLiteral("Carpeta"), a.carpeta);
    f.setValue(QStringLiteral("Pagina"), a.pagina);
    f.setValue(QStringLiteral("Prefijo"), a.prefijo);
    f.save();
}

QString versionPublicada(const QStringList& nombres, const QString& prefijo)
{
    // Three groups of digits joined by dots, found anywhere in the text: "forrax_1.2.0.tar.gz"
    // gives "1.2.0". A name with only two numbers, like "forrax_1.2", does not match.
    static const QRegularExpression numero(QStringLiteral("(\\d+)\\.(\\d+)\\.(\\d+)"));
    QString mayor;
    for (const QString& nombre : nombres) {
        // The prefix is compared without regard to case; files of other programs in the folder are
        // passed over.
        if (!nombre.startsWith(prefijo, Qt::CaseInsensitive))
            continue;
        // The search starts after the prefix, so digits in the prefix itself are not taken for the
        // version.
        const QRegularExpressionMatch m = numero.match(nombre, prefijo.size());
        if (m.hasMatch() && (mayor.isEmpty() || compararVersiones(m.captured(0), mayor) > 0))
            mayor = m.captured(0);
    }
    return mayor;
}

BusquedaActualizacion buscarActualizacion(const AjustesActualizacion& ajustes, const QString& versionPrograma,
                                          const ListarCarpeta& listar)
{
    BusquedaActualizacion b;
    // Without a server nothing is listed; the message is the whole result.
    if (ajustes.servidor.trimmed().isEmpty()) {
        b.error = QStringLiteral("No está configurado el servidor de actualizaciones.");
        return b;
    }
    QStringList nombres;
    try {
        // The listing can fail in two ways, by filling `b.error` or by throwing AppError. Both end
        // up in the same field, which is tested once below.
        nombres = listar(ajustes.servidor.trimmed(), ajustes.puerto, ajustes.usuario, ajustes.password, ajustes.carpeta,
                         b.error);
    } catch (const AppError& error) {
        b.error = error.description();
    }
    // On an error `version` stays empty and `hayNueva` false, and any names received are ignored.
    if (!b.error.isEmpty())
        return b;
    b.version = versionPublicada(nombres, ajustes.prefijo);
    // Only a strictly higher version counts: with 1.2.0 installed and 1.2.0 published there is
    // nothing new.
    b.hayNueva = !b.version.isEmpty() && compararVersiones(b.version, versionPrograma) > 0;
    return b;
}

}  // namespace forrax::schema
