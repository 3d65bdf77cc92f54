#include "platform/db/Transaccion.h"

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"

namespace forrax::db {

Transaccion::Transaccion(Conexion& conexion)
    : conexion_(conexion)
{
    nivel_ = conexion_.BeginTrans();
    transaccion_ = conexion_.transactionNumber();
}

Transaccion::~Transaccion()
{
    if (!open_)
        return;
    try {
        // A level begun inside this one and left open goes with it.
        while (conexion_.isOpen() && propio())
            conexion_.RollbackTrans();
    } catch (...) {
        // The error that brought us here is the one worth reporting.
    }
}

bool Transaccion::propio() const
{
    return conexion_.transactionNumber() == transaccion_ && conexion_.transactionLevel() >= nivel_;
}

void Transaccion::commit()
{
    if (!propio())
        throw AppError(3034, QStringLiteral("La operación ya había terminado sin guardarse: no se guardó nada de ella."));
    if (conexion_.transactionLevel() != nivel_)
        throw AppError(3034, QStringLiteral("Se intentó confirmar una transacción con otra abierta dentro de ella."));
    conexion_.CommitTrans();
    open_ = false;
}

}  // namespace forrax::db
