/*
 * Downloads a client's recorded trips and assembles them in memory. The client is checked over one
 * channel; a second channel then answers one query for the trips and two more for each trip, for
 * its loads and its unloads. The SQL text is built here from ids, dates and table names.
 */
#include "exchange/NubeViajes.h"

#include "core/Empresa.h"
#include "core/Nube.h"
#include "exchange/LecturasJson.h"

namespace forrax::exchange {

namespace {

// The doubled quotes in the format come out as single ones, so 5 March 2024 gives '20240305' with
// its quotes, ready for the SQL text.
QString fechaLiteral(const QDate& d)
{
    return d.toString(QStringLiteral("''yyyyMMdd''"));
}

QString deViaje(const QString& tabla, const ViajeLeido& viaje)
{
    return QStringLiteral("select * from %1 where id_viaje = %2 order by hora").arg(tabla).arg(viaje.id);
}

}  // namespace

QString consultaViajes(qint64 idCliente, const PedidoViajes& p)
{
    // A trip id that is set wins and the dates are ignored, even when it is 0, which gives
    // id_viaje > 0.
    const QString condicion =
        p.despuesDe ? QStringLiteral("id_viaje > %1").arg(*p.despuesDe)
                    : QStringLiteral("fecha between %1 and %2").arg(fechaLiteral(p.desde), fechaLiteral(p.hasta));
    return QStringLiteral("select * from lectura_viajes_feed where cliente = %1 and %2 order by id_viaje")
        .arg(idCliente)
        .arg(condicion);
}

QVector<ViajeLeido> traerViajes(CanalNube& datos, qint64 idCliente, const PedidoViajes& pedido,
                                const AvanceViajes& avance)
{
    QVector<ViajeLeido> viajes;
    for (const FilaNube& fila : datos.consultar(consultaViajes(idCliente, pedido))) {
        ViajeLeido v = viajeDeFila(fila);
        if (avance)
            avance(v);
        for (const FilaNube& carga : datos.consultar(deViaje(QStringLiteral("lectura_carga_feed"), v)))
            v.cargas << cargaDeFila(carga);
        for (const FilaNube& descarga : datos.consultar(deViaje(QStringLiteral("lectura_descarga_feed"), v)))
            v.descargas << descargaDeFila(descarga);
        // A trip dropped here has already been passed to avance, so more trips can be reported
        // than returned.
        if (!v.cargas.isEmpty() || !v.descargas.isEmpty())
            viajes << v;
    }
    return viajes;
}

QVector<ViajeLeido> descargarViajes(ModoNube modo, const core::Empresa& empresa, const core::AjustesNube& ajustes,
                                    const PedidoViajes& pedido, const AvanceViajes& avance)
{
    const qint64 cliente = idCliente(empresa);
    {
        // The inner block ends this channel's life before the data channel is opened.
        CanalNube servicio = canalServicio(modo, ajustes, net::Proxy::Directo, ajustes.proxy);
        comprobarCliente(servicio, cliente, empresa.Pass_Cliente);
    }
    CanalNube datos = canalCliente(modo, empresa, ajustes, net::Proxy::Directo);
    return traerViajes(datos, cliente, pedido, avance);
}

}  // namespace forrax::exchange
