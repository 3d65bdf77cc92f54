/*
 * Uploads a feeding plan in a fixed order: local key check, client check on the service, snapshot,
 * then one joint batch of deletes and inserts on the client's own channel. The snapshot comes
 * before the rows because its id goes into building them. Nothing of the plan reaches the cloud
 * before that last batch.
 */
#include "exchange/NubePlan.h"

#include "core/Empresa.h"
#include "exchange/NubeCanal.h"

namespace forrax::exchange {

// Picks out the rows of one set. With none the insertion stays empty, and its statement would be
// empty text, so callers test vacia() first.
InsercionNube insercionNube(ConjuntoPlan conjunto, const QVector<FilaPlan>& filas, const QString& cliente)
{
    const DestinoConjunto& d = destino(conjunto);
    InsercionNube insercion(d.tabla, d.columnas, cliente);
    for (const FilaPlan& f : filas)
        if (f.conjunto == conjunto)
            insercion.agregar(f.valores, f.sinValor);
    return insercion;
}

EnvioPlan enviarPlanANube(db::Conexion& conexion, ModoNube modo, const core::Empresa& empresa,
                          const core::AjustesNube& ajustes, const Plan& plan, const AvisoEnvio& mensaje,
                          const std::function<void()>& trasComprobar)
{
    pasoDeEnvio([&] { comprobarClavesOperarios(conexion); });
    const qint64 cliente = pasoDeEnvio([&] { return idCliente(empresa); });
    // The service's own connection serves the check only.
    if (!pasoDeEnvio([&] { return canalServicio(modo, ajustes).clienteValido(cliente, empresa.Pass_Cliente); }))
        return EnvioPlan::ClienteRechazado;
    if (trasComprobar)
        trasComprobar();
    const qint64 idPres = guardarPrescripcion(conexion, plan, mensaje);
    return pasoDeEnvio([&] {
        const QVector<FilaPlan> filas = filasDelPlan(conexion, plan, idPres);
        // The deletes lead the batch, so they cannot touch the new rows. A set without rows adds
        // no insert, yet its table is still emptied.
        QStringList sentencias = borradoPlan(modo, cliente);
        for (ConjuntoPlan conjunto : kConjuntos) {
            if (const QString& aviso = destino(conjunto).mensaje; !aviso.isEmpty())
                mensaje(aviso);
            const InsercionNube insercion = insercionNube(conjunto, filas, QString::number(cliente));
            if (!insercion.vacia())
                sentencias << insercion.sentencia();
        }
        // Rechazado means a web status other than 200; over the database a refusal throws instead.
        return canalCliente(modo, empresa, ajustes).ejecutarJuntas(sentencias) ? EnvioPlan::Enviado : EnvioPlan::Rechazado;
    });
}

}  // namespace forrax::exchange
