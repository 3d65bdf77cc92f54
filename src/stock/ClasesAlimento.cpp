/*
 * Reads the feed catalogue for the stock windows: clasesAlimentos as a lookup by id,
 * listaAlimentos as an ordered list of choices. Both run one query and copy its rows out, so the
 * results do not depend on the recordset afterwards.
 */
#include "stock/ClasesAlimento.h"

#include "platform/db/Conexion.h"

namespace forrax::stock {

QHash<qint64, ClaseAlimento> clasesAlimentos(db::Conexion& conexion)
{
    const db::Recordset rs =
        conexion.query(QStringLiteral("SELECT id, alimento, concentrado, mezcla, ms FROM alimentos"));
    // The column positions are looked up once here, so the loop reads by index instead of
    // searching for each name on every row.
    const int id = rs.fieldIndex(QStringLiteral("id")), alimento = rs.fieldIndex(QStringLiteral("alimento")),
              concentrado = rs.fieldIndex(QStringLiteral("concentrado")), mezcla = rs.fieldIndex(QStringLiteral("mezcla")),
              ms = rs.fieldIndex(QStringLiteral("ms"));
    QHash<qint64, ClaseAlimento> clases;
    clases.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i)
        clases.insert(rs.at(i, id).toLongLong(),
                      {db::comoBool(rs.at(i, alimento)), db::comoBool(rs.at(i, concentrado)),
                       db::comoBool(rs.at(i, mezcla)), rs.at(i, ms)});
    return clases;
}

QVector<Opcion> listaAlimentos(db::Conexion& conexion, bool soloAlimentosYConcentrados)
{
    // The flags are compared with -1, the stored form of true that this filter relies on; a row
    // holding 1 would not match.
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT id, descripcion FROM alimentos") +
        (soloAlimentosYConcentrados ? QStringLiteral(" WHERE alimento = -1 OR concentrado = -1") : QString()) +
        QStringLiteral(" ORDER BY descripcion"));
    const int id = rs.fieldIndex(QStringLiteral("id")), descripcion = rs.fieldIndex(QStringLiteral("descripcion"));
    QVector<Opcion> lista;
    for (int i = 0; i < rs.RecordCount(); ++i)
        lista.append({rs.at(i, id).toLongLong(), rs.at(i, descripcion).toString()});
    return lista;
}

}  // namespace forrax::stock
