#pragma once

#include <optional>

#include <QPair>
#include <QString>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::shell {

// The phone box's mask, "(#####) - ########" with "_" in the places not typed; the
// phone is stored as the box shows it, marks included.
inline const QString kMascaraTelefono = QStringLiteral("(00000) - 00000000;_");

// A row of `usuario` as the users window shows and edits it.
struct Usuario {
    int id_tipo_usuario = 0;
    QString apellido;
    QString nombre;
    double dni = 0;
    QString direccion;
    QString telefono;
    QString clave;  // as stored: a salted hash (or, in an older database, the text typed)
    QString nick;
    bool operario = false;
    bool defa = false;
    int id = -1;  // -1 for a user not stored yet
};

// The user with that DNI, when there is one.
std::optional<Usuario> buscarUsuario(db::Conexion& conexion, double dni);

// Stores a new user (id -1) or the changes of an existing one, in one transaction.
// `clave` is the password typed; when it is the stored text unchanged, the stored
// hash is kept, otherwise its hash is stored. An operator's password is kept as
// typed too, apart, for the tablets (`clave_tableta`); a user who is no operator has
// none kept. A default user takes the flag from
// the one that had it. A new operator is assigned to every planned trip.
// Returns the user's id.
int guardarUsuario(db::Conexion& conexion, Usuario usuario, const QString& clave);

// Whether a user other than `idPropio` already has that DNI.
bool dniEnUso(db::Conexion& conexion, double dni, int idPropio);

// The user types, in their stored order: id and name.
QVector<QPair<int, QString>> tiposDeUsuario(db::Conexion& conexion);

// Deletes the users with that DNI; when they were operators (`operario`), their
// trip assignments go too, and no one else's.
void eliminarUsuario(db::Conexion& conexion, double dni, bool operario);

// A line of the users list: "DNI", "Apellido y N.", "Tipo Usuario".
struct LineaUsuario {
    int id = 0;
    QString dni;      // at least three digits: 99 shows "099"
    QString nombre;   // "first name, surname"
    QString tipo;     // "" when the type does not exist
    bool sinClaveTableta = false;  // an operator the tablets have no password for (core::sinClaveParaTableta)
};
QVector<LineaUsuario> Listar_Usuarios(db::Conexion& conexion);

// The operator that trips recorded without an identified operator are audited as:
// id 0, nick "Anonimo", who cannot log in.
void crearOperarioAnonimo(db::Conexion& conexion);

// "ana maria PEREZ" -> "Ana Maria Perez", as the boxes show names on leaving them.
QString nombrePropio(const QString& texto);

}  // namespace forrax::shell
