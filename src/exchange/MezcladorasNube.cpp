/*
 * Copies a client's wagons between the cloud service and Mixer values, leaving the local table
 * alone. Both directions first pass the client check, which throws before any wagon is read or
 * deleted, and then use the same channel.
 */
#include "exchange/MezcladorasNube.h"

#include "exchange/NubeCanal.h"

namespace forrax::exchange {

QVector<Mixer> descargarMixers(CanalNube& servicio, qint64 cliente, const QString& password)
{
    comprobarCliente(servicio, cliente, password);
    QVector<Mixer> mixers;
    // The service spells the column pesocon, without the underscore of the local table. A key
    // absent from a row gives empty text, not an error.
    for (const FilaNube& f : servicio.consultar(
             QStringLiteral("select dir_caja, nombre, calibracion, pesocon, tara from mixers where cliente = %1 "
                            "order by nombre")
                 .arg(cliente)))
        mixers.append({0, f.value(QStringLiteral("dir_caja")), f.value(QStringLiteral("nombre")),
                       f.value(QStringLiteral("calibracion")), f.value(QStringLiteral("pesocon")),
                       f.value(QStringLiteral("tara"))});
    return mixers;
}

SubidaMixers subirMixers(CanalNube& servicio, qint64 cliente, const QString& password, const QVector<Mixer>& mixers)
{
    comprobarCliente(servicio, cliente, password);
    if (mixers.isEmpty())
        return SubidaMixers::SinMixers;
    // The insertion writes the client id itself, so each row below gives six values for the seven
    // columns.
    InsercionNube insercion(QStringLiteral("mixers"), QStringLiteral("cliente, dir_caja, nombre, calibracion, pesocon, tara, defecto"),
                            QString::number(cliente));
    for (const Mixer& m : mixers)
        insercion.agregar({m.dirCaja, m.nombre, m.calibracion, m.pesoCon, m.tara, QStringLiteral("0")});
    // The delete must come first, or it would take the new rows too. Over the database a refusal
    // throws, so Rechazada comes only from the web script.
    const bool hecho = servicio.ejecutarJuntas(
        {QStringLiteral("delete from mixers where cliente = %1").arg(cliente), insercion.sentencia()});
    return hecho ? SubidaMixers::Enviada : SubidaMixers::Rechazada;
}

}  // namespace forrax::exchange
