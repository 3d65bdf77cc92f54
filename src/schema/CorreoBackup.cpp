/*
 * Keeps the mail settings in a small text file and sends a backup with them. Reading and saving
 * both go through archivo(), so they share one file name, one set of keys and the same defaults.
 * Sending takes the settings as passed and reads no file, so changed values are used even before
 * they are saved.
 */
#include "schema/CorreoBackup.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/Formato.h"
#include "platform/files/SettingsFile.h"

namespace forrax::schema {

namespace {

files::SettingsFile archivo(const QString& carpetaDatos)
{
    return files::SettingsFile(QDir(carpetaDatos).filePath(QStringLiteral("Seteos_Correo.ini")),
                               {{QStringLiteral("Servidor"), QString()},
                                {QStringLiteral("Puerto"), QStringLiteral("587")},
                                {QStringLiteral("Seguridad"), QStringLiteral("Si")},
                                {QStringLiteral("Usuario"), QString()},
                                {QStringLiteral("Password"), QString()},
                                {QStringLiteral("Remitente"), QString()},
                                {QStringLiteral("Destinatario"), QString()}},
                               QStringLiteral(": "), true);
}

}  // namespace

bool AjustesCorreo::completo() const
{
    // Only the host, sender and recipient are required; the user and password may stay empty. A
    // value of blanks alone counts as missing.
    return !servidor.host.trimmed().isEmpty() && !remitente.trimmed().isEmpty() && !destinatario.trimmed().isEmpty();
}

AjustesCorreo leerAjustesCorreo(const QString& carpetaDatos)
{
    const files::SettingsFile f = archivo(carpetaDatos);
    AjustesCorreo a;
    a.servidor.host = f.value(QStringLiteral("Servidor"));
    // The fallback repeats the default port of archivo(); change both together.
    a.servidor.port = f.positiveInt(QStringLiteral("Puerto"), 587);
    // TLS is dropped only by an explicit "No" in either case; an empty or unknown value keeps it
    // on.
    a.servidor.tls = f.value(QStringLiteral("Seguridad")).compare(QLatin1String("No"), Qt::CaseInsensitive) != 0;
    a.servidor.usuario = f.value(QStringLiteral("Usuario"));
    a.servidor.password = f.value(QStringLiteral("Password"));
    a.remitente = f.value(QStringLiteral("Remitente"));
    a.destinatario = f.value(QStringLiteral("Destinatario"));
    return a;
}

void guardarAjustesCorreo(const QString& carpetaDatos, const AjustesCorreo& a)
{
    files::SettingsFile f = archivo(carpetaDatos);
    f.setValue(QStringLiteral("Servidor"), a.servidor.host.trimmed());
    f.setValue(QStringLiteral("Puerto"), QString::number(a.servidor.port));
    f.setValue(QStringLiteral("Seguridad"), a.servidor.tls ? QStringLiteral("Si") : QStringLiteral("No"));
    f.setValue(QStringLiteral("Usuario"), a.servidor.usuario.trimmed());
    // Stored untrimmed, unlike the other texts, because blanks can be part of a password.
    f.setValue(QStringLiteral("Password"), a.servidor.password);
    f.setValue(QStringLiteral("Remitente"), a.remitente.trimmed());
    f.setValue(QStringLiteral("Destinatario"), a.destinatario.trimmed());
    f.save();
}

void enviarBackupPorCorreo(const AjustesCorreo& ajustes, const QString& backup, const QString& empresa)
{
    net::Mensaje m;
    m.remitente = ajustes.remitente;
    // Recipients are separated by semicolons or commas, and empty entries are skipped: "a; b,,c"
    // gives "a", "b" and "c".
    m.destinatarios = ajustes.destinatario.split(QRegularExpression(QStringLiteral("[;,]\\s*")), Qt::SkipEmptyParts);
    m.asunto = QStringLiteral("Backup de %1 del %2").arg(empresa, core::formatoFecha(QDate::currentDate()));
    m.texto = QStringLiteral("Se adjunta el backup de la base de datos de %1: %2.").arg(empresa, QFileInfo(backup).fileName());
    m.adjunto = backup;
    net::enviarCorreo(ajustes.servidor, m);
}

}  // namespace forrax::schema
