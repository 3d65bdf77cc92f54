/*
 * Saves a user's own personal data after three checks in a fixed order: the row exists, the DNI is
 * free, the password matches. The first check that fails decides the outcome, so a DNI in use is
 * reported even when the password is wrong as well.
 */
#include "shell/DatosUsuario.h"

#include "core/Claves.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::shell {

GuardadoDatos guardarDatosPropios(db::Conexion& conexion, const Usuario& datos, const QString& clave)
{
    db::Transaccion transaccion(conexion);
    const db::Recordset rs = conexion.query(QStringLiteral("SELECT clave FROM usuario WHERE id = ?"), {datos.id});
    if (rs.empty())
        throw AppError(AppError::kItemNotFound, QStringLiteral("El Usuario no existe"));
    if (dniEnUso(conexion, datos.dni, datos.id))
        return GuardadoDatos::DniExistente;
    if (!core::verificarClave(clave, rs.at(0, 0).toString()))
        return GuardadoDatos::ClaveIncorrecta;
    // The single write comes after the checks. The user's type and password are not in the list,
    // so their stored values stay.
    conexion.updateRow(QStringLiteral("usuario"), QStringLiteral("id"), datos.id,
                       {{QStringLiteral("apellido"), datos.apellido},
                        {QStringLiteral("nombre"), datos.nombre},
                        {QStringLiteral("dni"), datos.dni},
                        {QStringLiteral("direccion"), datos.direccion},
                        {QStringLiteral("telefono"), datos.telefono},
                        {QStringLiteral("nick"), datos.nick}});
    transaccion.commit();
    return GuardadoDatos::Guardado;
}

}  // namespace forrax::shell
