#include "exchange/NubeViajes.h"

namespace forrax::exchange {

namespace {

QString fechaLiteral(const QDate& d)
{
    return d.toString(QStringLiteral("''yyyyMMdd''"));
}

QString deViaje(const QString& tabla, const FilaNube& viaje)
{
    // The trip id came from the service; only its digits go back.
    const qint64 id = viaje.value(QStringLiteral("id_viaje")).toLongLong();
    return QStringLiteral("select * from %1 where id_viaje = %2 order by hora").arg(tabla).arg(id);
}

}  // namespace

QString consultaViajes(qint64 idCliente, const PedidoViajes& p)
{
    const QString condicion =
        p.despuesDe ? QStringLiteral("id_viaje > %1").arg(*p.despuesDe)
                    : QStringLiteral("fecha between %1 and %2").arg(fechaLiteral(p.desde), fechaLiteral(p.hasta));
    return QStringLiteral("select * from lectura_viajes_feed where cliente = %1 and %2 order by id_viaje")
        .arg(idCliente)
        .arg(condicion);
}

QList<ViajeNube> traerViajes(CanalNube& datos, qint64 idCliente, const PedidoViajes& pedido)
{
    QList<ViajeNube> viajes;
    for (const FilaNube& fila : datos.consultar(consultaViajes(idCliente, pedido))) {
        const ViajeNube v{fila, datos.consultar(deViaje(QStringLiteral("lectura_carga_feed"), fila)),
                          datos.consultar(deViaje(QStringLiteral("lectura_descarga_feed"), fila))};
        if (!v.cargas.isEmpty() || !v.descargas.isEmpty())
            viajes.append(v);
    }
    return viajes;
}

}  // namespace forrax::exchange
