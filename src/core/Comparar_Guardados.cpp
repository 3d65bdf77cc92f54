/*
 * Runs one lookup by id per trip; an id that finds no row comes back null and leaves its flag
 * false.
 */
#include "core/Comparar_Guardados.h"

#include "platform/db/Conexion.h"

namespace forrax::core {

QVector<bool> Comparar_Guardados(db::Conexion& conexion, const QList<qint64>& idsViajes)
{
    QVector<bool> guardados(idsViajes.size(), false);
    for (int i = 0; i < idsViajes.size(); ++i)
        guardados[i] = !conexion.scalar(QStringLiteral("SELECT id FROM lectura_viajes WHERE id = ?"), {idsViajes[i]}).isNull();
    return guardados;
}

}  // namespace forrax::core
