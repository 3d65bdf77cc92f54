#include "core/Sucesos.h"

#include "platform/db/Conexion.h"

namespace forrax::core {

void Grabar_Suceso(db::Conexion& conexion, const QString& descripcion, const QDate& fecha)
{
    conexion.execute(QStringLiteral("INSERT INTO sucesos (Fecha, Descripcion) VALUES (?, ?)"), {fecha, descripcion});
}

}  // namespace forrax::core
