#pragma once

#include <QString>

#include "shell/Usuarios.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::shell {

// What became of a change to one's own user data.
enum class GuardadoDatos { Guardado, DniExistente, ClaveIncorrecta };

// Writes the personal data of the user `datos.id` (surname, first name, DNI, address,
// phone and nick; never his type or password) once `clave` matches his password.
// Nothing is written when the DNI belongs to another user or the password does not
// match. A user no longer stored raises 3265.
GuardadoDatos guardarDatosPropios(db::Conexion& conexion, const Usuario& datos, const QString& clave);

}  // namespace forrax::shell
