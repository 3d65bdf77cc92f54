/*
 * Serves the login: it lists the users, checks a nick and password, creates the first
 * administrator and tests connection settings. The user queries leave out the anonymous operator,
 * id 0. New passwords are stored as hashes, while autenticar also accepts one still in clear and
 * replaces it when the database has the column for it. A failed login comes back as nullopt, a
 * refused administrator as an exception, and a failed connection test as text.
 */
#include "core/Acceso.h"

#include <QDir>
#include <QFileInfo>

#include "core/Claves.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::core {

namespace {

constexpr int kTipoAdministrador = 1;
constexpr int kIdOperarioAnonimo = 0;

}  // namespace

bool pareceAbiertaEnOtroEquipo(const QString& ruta)
{
    // The lower-case copy serves only to find the folder names; the file checks below use the path
    // as given, since file names may be case-sensitive.
    const QString lower = QDir::fromNativeSeparators(ruta).toLower();
    const bool sincronizada = lower.contains(QLatin1String("dropbox")) || lower.contains(QLatin1String("google drive")) ||
                              lower.contains(QLatin1String("googledrive"));
    // SQLite keeps "-wal" and "-shm" files beside a database in write-ahead mode while it is open
    // and normally removes them at the last close. A crash can leave them behind, so a true result
    // is a sign and not proof.
    return sincronizada && (QFileInfo::exists(ruta + QStringLiteral("-wal")) || QFileInfo::exists(ruta + QStringLiteral("-shm")));
}

QVector<UsuarioLista> usuariosParaIngreso(db::Conexion& conexion)
{
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT id, nick, defa FROM usuario WHERE id <> ? AND nick IS NOT NULL AND nick <> '' ORDER BY nick"),
        {kIdOperarioAnonimo});
    QVector<UsuarioLista> users;
    for (int i = 0; i < rs.RecordCount(); ++i)
        users.append({rs.at(i, 0).toInt(), rs.at(i, 1).toString(), db::comoBool(rs.at(i, 2))});
    return users;
}

bool soloOperarioAnonimo(db::Conexion& conexion)
{
    // This also counts users without a nick, whom usuariosParaIngreso leaves out, so an empty
    // login list does not by itself allow a first administrator.
    return conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM usuario WHERE id <> ?"), {kIdOperarioAnonimo}).toInt() == 0;
}

std::optional<UsuarioIngresado> autenticar(db::Conexion& conexion, const QString& nick, const QString& clave)
{
    if (nick.trimmed().isEmpty())
        return std::nullopt;
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT id, nick, id_tipo_usuario, dni, apellido, nombre, clave FROM usuario "
                       "WHERE nick = ? AND id <> ?"),
        {nick.trimmed(), kIdOperarioAnonimo});
    // Several users may share a nick: a row whose password does not match is passed over and the
    // next one tried, and the first match wins.
    for (int i = 0; i < rs.RecordCount(); ++i) {
        // With nothing stored, an empty password enters and "x" is turned down; with something
        // stored, verificarClave decides. The nick is trimmed for the search, but the password is
        // compared as typed.
        const QString stored = rs.at(i, 6).toString();
        // A user kept without a password enters with an empty one, as always.
        if (stored.isEmpty() ? !clave.isEmpty() : !verificarClave(clave, stored))
            continue;
        UsuarioIngresado user;
        user.id = rs.at(i, 0).toInt();
        user.nick = rs.at(i, 1).toString();
        user.tipo = rs.at(i, 2).toInt();
        user.dni = db::comoNumero(rs.at(i, 3));
        user.nombre = rs.at(i, 4).toString() + QStringLiteral(", ") + rs.at(i, 5).toString();
        // A password an older database kept in clear keeps a hash from now on; an
        // operator's stays as typed too, for the tablets that compare it. The older
        // program's database has no place for that until the main window upgrades it,
        // so the password waits in clear for a login after the upgrade.
        if (!stored.isEmpty() && !esHashClave(stored) &&
            conexion.columns(QStringLiteral("usuario")).contains(QStringLiteral("clave_tableta"), Qt::CaseInsensitive))
            conexion.execute(QStringLiteral("UPDATE usuario SET clave = ?, clave_tableta = CASE WHEN operario <> 0 THEN ? END "
                                            "WHERE id = ?"),
                             {hashClave(clave), clave, user.id});
        return user;
    }
    return std::nullopt;
}

AdministradorRechazado::AdministradorRechazado(const QString& motivo) : AppError(5, motivo)
{
}

void crearPrimerAdministrador(db::Conexion& conexion, const QString& nick, const QString& clave,
                              const QString& apellido, const QString& nombre)
{
    if (nick.trimmed().isEmpty() || clave.isEmpty())
        throw AdministradorRechazado(QStringLiteral("Debe ingresar el nick y la clave del administrador."));
    // The check for existing users and the inserts share one transaction, and a refusal or
    // database error on the way leaves before commit is reached.
    db::Transaccion transaccion(conexion);
    if (!soloOperarioAnonimo(conexion))
        throw AdministradorRechazado(QStringLiteral("Ya existe un usuario para ingresar al sistema."));
    // The user row refers to this type, so it has to exist first. A type already there keeps its
    // name.
    if (conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM Tipo_de_Usuario WHERE id_tipo_usuario = ?"),
                        {kTipoAdministrador}).toInt() == 0)
        conexion.execute(QStringLiteral("INSERT INTO Tipo_de_Usuario (id_tipo_usuario, nombre_tipo) VALUES (?, ?)"),
                         {kTipoAdministrador, QStringLiteral("Administrador")});
    db::NuevaFila fila = conexion.newRow(QStringLiteral("usuario"));
    fila.set(QStringLiteral("id_tipo_usuario"), kTipoAdministrador);
    fila.set(QStringLiteral("apellido"), apellido.trimmed());
    fila.set(QStringLiteral("nombre"), nombre.trimmed());
    fila.set(QStringLiteral("dni"), 0);
    fila.set(QStringLiteral("direccion"), QString());
    fila.set(QStringLiteral("telefono"), QString());
    // Only the hash is stored. The copy as typed that autenticar keeps is for operators, and this
    // user is not one.
    fila.set(QStringLiteral("clave"), hashClave(clave));
    fila.set(QStringLiteral("nick"), nick.trimmed());
    fila.set(QStringLiteral("operario"), false);
    // Makes this the user that usuariosParaIngreso reports as the default.
    fila.set(QStringLiteral("defa"), true);
    fila.insert();
    transaccion.commit();
}

QString nombreEmpresa(db::Conexion& conexion)
{
    return conexion.scalar(QStringLiteral("SELECT nombre FROM mi_empresa")).toString();
}

}  // namespace forrax::core

namespace forrax::core {

QString probarConexion(const db::ConnectionSettings& ajustes)
{
    try {
        db::Conexion prueba;
        // The settings are copied so that the caller's stay unchanged. Creation is turned off
        // because a test of a mistyped path should report the error, not make a new database
        // there.
        db::ConnectionSettings s = ajustes;
        s.createIfMissing = false;
        prueba.open(s);
        // A successful open is not enough, as SQLite may not read the file until the first
        // statement runs.
        prueba.scalar(QStringLiteral("SELECT 1"));
        return {};
    } catch (const AppError& error) {
        // Only an AppError becomes text; other exceptions go on to the caller.
        return error.description();
    }
}

}  // namespace forrax::core
