#include "production/Ordene.h"

#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"

namespace forrax::production {

QVector<RodeoConCodigos> rodeosConCodigos(db::Conexion& conexion)
{
    QVector<RodeoConCodigos> rodeos;
    // The empty text bound rather than written: a statement with values is kept prepared
    // for the next file of an import.
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT id, consumo FROM rodeos WHERE consumo <> ? ORDER BY id"), { QStringLiteral("") });
    const int id = rs.fieldIndex(QStringLiteral("id"));
    const int consumo = rs.fieldIndex(QStringLiteral("consumo"));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        QStringList codigos;
        for (const QString& codigo : rs.at(i, consumo).toString().split(QLatin1Char(',')))
            if (!codigo.trimmed().isEmpty())
                codigos << codigo.trimmed();
        if (!codigos.isEmpty())
            rodeos.append({ rs.at(i, id).toString(), codigos });
    }
    return rodeos;
}

} // namespace forrax::production
