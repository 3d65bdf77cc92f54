#pragma once

#include <QtGlobal>

#include "platform/base/AppError.h"

namespace forrax::db {

class Conexion;

// Opens a transaction level and rolls it back on leaving the scope unless
// commit() was called, so that a multi-row save is all or nothing. The guard ends
// only the level it opened: when the engine has undone the transaction meanwhile,
// leaving the scope touches nothing, and commit() fails, since nothing was saved.
class Transaccion {
public:
    explicit Transaccion(Conexion& conexion);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    void commit();

private:
    // Whether the connection's levels still include the one this guard opened.
    bool propio() const;

    Conexion& conexion_;
    quint64 transaccion_ = 0;
    int nivel_ = 0;
    bool open_ = true;
};

// Runs a save that opens its own transaction; when the engine undid that transaction to
// end a deadlock with another workstation, nothing of it stayed, and the save runs again,
// up to `kIntentosTrasConflicto` times in all, before the failure reaches the caller. A
// save begun inside an open transaction runs once: the outer save it belongs to is the
// one to run again.
template <typename Guardado>
auto reintentarTrasBloqueo(Conexion& conexion, Guardado&& guardado);

}  // namespace forrax::db

#include "platform/db/Conexion.h"

namespace forrax::db {

template <typename Guardado>
auto reintentarTrasBloqueo(Conexion& conexion, Guardado&& guardado)
{
    const bool exterior = conexion.transactionLevel() == 0;
    for (int intento = 1;; ++intento) {
        try {
            return guardado();
        } catch (const AppError& error) {
            if (!exterior || error.kind() != DbErrorKind::Conflict || intento == kIntentosTrasConflicto)
                throw;
            pausaTrasConflicto(intento);
        }
    }
}

}  // namespace forrax::db
