/*
 * Pairs each error number with its Spanish message and throws it as an AppError; a closed object
 * is tagged as a connection failure, a missing item takes the caller's kind.
 */
#include "platform/db/DbErrors.h"

namespace forrax::db {

void raiseNoCurrentRow()
{
    throw AppError(3021, QStringLiteral("No hay registro actual (BOF o EOF es verdadero)."));
}

void raiseItemNotFound(const QString& item, DbErrorKind kind)
{
    throw AppError(AppError::kItemNotFound, QStringLiteral("No se encontró el elemento %1 en la colección.").arg(item), kind);
}

void raiseObjectClosed()
{
    throw AppError(AppError::kObjectClosed, QStringLiteral("No se permite realizar la operación si el objeto está cerrado."),
                   DbErrorKind::Connection);
}

}  // namespace forrax::db
