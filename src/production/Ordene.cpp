#include "production/Ordene.h"

#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::production {

qint64 grabarOrdene(db::Conexion& conexion, const Ordene& ordene)
{
    qint64 cabezas = 0;
    qint64 litros = 0;
    for (const LineaOrdene& l : ordene.lineas) {
        cabezas += l.cabezas;
        litros += l.litros;
    }
    db::Transaccion t(conexion);
    db::NuevaFila fila = conexion.newRow(QStringLiteral("Produccion_Lactea"));
    fila.set(QStringLiteral("Fecha"), ordene.fecha);
    fila.set(QStringLiteral("Usuario"), ordene.usuario);
    fila.set(QStringLiteral("Turno"), ordene.turno);
    fila.set(QStringLiteral("Total_Cabezas"), cabezas);
    fila.set(QStringLiteral("Total_Litros"), litros);
    fila.set(QStringLiteral("Actualizado"), 0);
    fila.set(QStringLiteral("Proceso"), QStringLiteral("AGREGAR"));
    const qint64 id = fila.insert().toLongLong();
    for (const LineaOrdene& l : ordene.lineas)
        conexion.execute(
            QStringLiteral("INSERT INTO Detalle_Produccion_Lactea (Id, Rodeo, Cabezas, Litros) VALUES (?, ?, ?, ?)"),
            { id, l.rodeo, l.cabezas, l.litros });
    t.commit();
    return id;
}

QVector<RodeoConCodigos> rodeosConCodigos(db::Conexion& conexion)
{
    QVector<RodeoConCodigos> rodeos;
    const db::Recordset rs
        = conexion.query(QStringLiteral("SELECT id, consumo FROM rodeos WHERE consumo <> '' ORDER BY id"));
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
