#include "platform/db/Transaccion.h"

#include "platform/db/Conexion.h"

namespace forrax::db {

Transaccion::Transaccion(Conexion& conexion)
    : conexion_(conexion)
{
    conexion_.BeginTrans();
}

Transaccion::~Transaccion()
{
    if (!open_)
        return;
    try {
        if (conexion_.isOpen() && conexion_.transactionLevel() > 0)
            conexion_.RollbackTrans();
    } catch (...) {
        // The error that brought us here is the one worth reporting.
    }
}

void Transaccion::commit()
{
    conexion_.CommitTrans();
    open_ = false;
}

}  // namespace forrax::db
