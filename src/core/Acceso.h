#pragma once

#include <optional>

#include <QString>
#include <QVector>

#include "platform/base/AppError.h"
#include "platform/db/ConnectionSettings.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::core {

// True when a local file lies in a synchronised folder (Dropbox, Google Drive)
// and its journal shows that another computer holds it open.
bool pareceAbiertaEnOtroEquipo(const QString& ruta);

struct UsuarioLista {
    int id = 0;
    QString nick;
    bool porDefecto = false;
};
// The users who can log in (everyone with a nick but the anonymous operator), by nick.
QVector<UsuarioLista> usuariosParaIngreso(db::Conexion& conexion);

// True when the users table holds nobody but the anonymous operator: only then may
// the first administrator be created, whoever sits at the machine.
bool soloOperarioAnonimo(db::Conexion& conexion);

struct UsuarioIngresado {
    int id = 0;
    QString nick;
    int tipo = 0;
    double dni = 0;
    QString nombre;  // "surname, first name"
};
// The user with that nick and password; nullopt when they do not match. A user kept
// without a password enters with an empty one. A password an older database kept in
// clear is replaced by its hash on the first login.
std::optional<UsuarioIngresado> autenticar(db::Conexion& conexion, const QString& nick, const QString& clave);

// The program's own refusal of a first administrator (error 5), in words for the user.
class AdministradorRechazado : public AppError {
public:
    explicit AdministradorRechazado(const QString& motivo);
};

// The first user of a new database, an administrator. Refused (AdministradorRechazado)
// when any user but the anonymous operator already exists or the nick or password is
// empty; a failure of the database raises its own error.
void crearPrimerAdministrador(db::Conexion& conexion, const QString& nick, const QString& clave,
                              const QString& apellido, const QString& nombre);

// The company's name from its settings row, "" when there is none.
QString nombreEmpresa(db::Conexion& conexion);

}  // namespace forrax::core

namespace forrax::core {
// Opens and closes a connection with these settings: "" when it worked, the reason otherwise.
QString probarConexion(const db::ConnectionSettings& ajustes);
}  // namespace forrax::core
