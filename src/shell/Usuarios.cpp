/*
 * Looks up, saves, deletes and lists the rows of `usuario`, along with the `viajes_operarios` rows
 * that tie operators to trips. A save decides from the id whether to insert or update, and from
 * the stored hash whether the password changed. Saving and deleting touch several rows or tables,
 * so each runs in one transaction committed at the end. The remaining functions are small helpers
 * for user types, the anonymous operator and the capitals of names.
 */
#include "shell/Usuarios.h"

#include "core/Claves.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::shell {

namespace {

Usuario leerUsuario(const db::Recordset& rs, int fila)
{
    // Columns are read by position from a SELECT *, so this order must match the table's; the id
    // comes last, in column 10.
    Usuario u;
    u.id_tipo_usuario = rs.at(fila, 0).toInt();
    u.apellido = rs.at(fila, 1).toString();
    u.nombre = rs.at(fila, 2).toString();
    u.dni = db::comoNumero(rs.at(fila, 3));
    u.direccion = rs.at(fila, 4).toString();
    u.telefono = rs.at(fila, 5).toString();
    u.clave = rs.at(fila, 6).toString();
    u.nick = rs.at(fila, 7).toString();
    u.operario = db::comoBool(rs.at(fila, 8));
    u.defa = db::comoBool(rs.at(fila, 9));
    u.id = rs.at(fila, 10).toInt();
    return u;
}

}  // namespace

std::optional<Usuario> buscarUsuario(db::Conexion& conexion, double dni)
{
    const db::Recordset rs = conexion.query(QStringLiteral("SELECT * FROM usuario WHERE dni = ?"), {dni});
    if (rs.empty())
        return std::nullopt;
    return leerUsuario(rs, 0);
}

int guardarUsuario(db::Conexion& conexion, Usuario u, const QString& clave)
{
    db::Transaccion transaccion(conexion);
    // A negative id marks a user not stored yet; 0 is a real id, the one crearOperarioAnonimo
    // writes.
    const bool nuevo = u.id < 0;
    QString guardada;
    if (!nuevo)
        guardada = conexion.scalar(QStringLiteral("SELECT clave FROM usuario WHERE id = ?"), {u.id}).toString();
    // The boxes show what is stored: an unchanged box keeps the stored hash.
    const bool claveNueva = nuevo || clave != guardada;
    // There are three cases: an unchanged box keeps the stored hash, since hashing it again would
    // make a different password; an emptied box stores an empty text; anything else is hashed.
    u.clave = !claveNueva ? guardada : clave.isEmpty() ? QString() : core::hashClave(clave);
    // At most one user stays the default: the others lose the mark before this row is written with
    // it. Saving a user without the mark leaves the rest alone.
    if (u.defa)
        conexion.execute(QStringLiteral("UPDATE usuario SET defa = 0 WHERE defa <> 0"));

    // One list serves both branches, so its order must match the table's first ten columns and the
    // SET list of the UPDATE, where the id follows as the last parameter.
    const QVariantList valores{u.id_tipo_usuario, u.apellido, u.nombre, u.dni, u.direccion, u.telefono,
                               u.clave, u.nick, u.operario, u.defa};
    if (nuevo) {
        db::NuevaFila fila = conexion.newRow(QStringLiteral("usuario"));
        for (int i = 0; i < valores.size(); ++i)
            fila.set(i, valores[i]);
        u.id = fila.insert().toInt();
        // A new operator gets one row for each trip that already exists. This has to follow the
        // insert, which supplies the id.
        if (u.operario)
            conexion.execute(QStringLiteral("INSERT INTO viajes_operarios (id_viaje, id_ope) SELECT id, ? FROM viajes"), {u.id});
    } else {
        QVariantList params = valores;
        params << u.id;
        conexion.execute(QStringLiteral("UPDATE usuario SET id_tipo_usuario = ?, apellido = ?, nombre = ?, dni = ?, "
                                        "direccion = ?, telefono = ?, clave = ?, nick = ?, operario = ?, defa = ? WHERE id = ?"),
                         params);
    }
    // The tablets compare the password an operator types with the one they are sent, so
    // an operator's is kept as typed when it is set; no one else's is kept in clear.
    if (!u.operario || claveNueva)
        conexion.execute(QStringLiteral("UPDATE usuario SET clave_tableta = ? WHERE id = ?"),
                         {u.operario && !clave.isEmpty() ? QVariant(clave) : QVariant(), u.id});
    transaccion.commit();
    return u.id;
}

bool dniEnUso(db::Conexion& conexion, double dni, int idPropio)
{
    // The user's own row is left out, so saving someone with an unchanged dni does not count as a
    // clash.
    return conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM usuario WHERE dni = ? AND id <> ?"), {dni, idPropio}).toInt() > 0;
}

QVector<QPair<int, QString>> tiposDeUsuario(db::Conexion& conexion)
{
    const db::Recordset rs = conexion.query(QStringLiteral("SELECT id_tipo_usuario, nombre_tipo FROM Tipo_de_Usuario"));
    QVector<QPair<int, QString>> tipos;
    for (int i = 0; i < rs.RecordCount(); ++i)
        tipos.append({rs.at(i, 0).toInt(), rs.at(i, 1).toString()});
    return tipos;
}

void eliminarUsuario(db::Conexion& conexion, double dni, bool operario)
{
    db::Transaccion transaccion(conexion);
    // The trip rows go first because their operator ids are found through the `usuario` row, which
    // the next statement removes.
    if (operario)
        conexion.execute(QStringLiteral("DELETE FROM viajes_operarios WHERE id_ope IN (SELECT id FROM usuario WHERE dni = ?)"),
                         {dni});
    conexion.execute(QStringLiteral("DELETE FROM usuario WHERE dni = ?"), {dni});
    transaccion.commit();
}

QVector<LineaUsuario> Listar_Usuarios(db::Conexion& conexion)
{
    // The left join keeps users whose type no longer exists; they are listed with an empty type
    // name.
    const db::Recordset rs = conexion.query(QStringLiteral(
        "SELECT u.id, u.dni, u.nombre, u.apellido, t.nombre_tipo, u.operario, u.clave, u.clave_tableta FROM usuario u "
        "LEFT JOIN Tipo_de_Usuario t ON t.id_tipo_usuario = u.id_tipo_usuario ORDER BY u.apellido"));
    QVector<LineaUsuario> lineas;
    // The dni is filled with zeros to at least three digits: 99 shows as "099" and 12345678 stays
    // as it is. The last value can be true only for an operator.
    for (int i = 0; i < rs.RecordCount(); ++i)
        lineas.append({rs.at(i, 0).toInt(),
                       QStringLiteral("%1").arg(qint64(db::comoNumero(rs.at(i, 1))), 3, 10, QLatin1Char('0')),
                       rs.at(i, 2).toString() + QStringLiteral(", ") + rs.at(i, 3).toString(), rs.at(i, 4).toString(),
                       db::comoBool(rs[QStringLiteral("operario")]) &&
                           core::sinClaveParaTableta(rs[QStringLiteral("clave_tableta")].toString(),
                                                     rs[QStringLiteral("clave")].toString())});
    return lineas;
}

void crearOperarioAnonimo(db::Conexion& conexion)
{
    conexion.execute(QStringLiteral("INSERT INTO usuario (id_tipo_usuario, apellido, nombre, dni, direccion, telefono, clave, "
                                    "nick, operario, defa, id) VALUES (2, 'Anonimo', '-', 99, '-', '', '', 'Anonimo', -1, 0, 0)"));
}

QString nombrePropio(const QString& texto)
{
    // Everything is lowered first, then a letter is raised only at the start or after a space.
    // Other characters do not start a word: "MARIA DE-LA CRUZ" gives "Maria De-la Cruz".
    QString resultado = texto.toLower();
    bool inicio = true;
    for (QChar& c : resultado) {
        if (c.isLetter()) {
            if (inicio)
                c = c.toUpper();
            inicio = false;
        } else {
            inicio = c.isSpace();
        }
    }
    return resultado;
}

}  // namespace forrax::shell
