/*
 * Sends a plan to a connected tablet: it checks the passwords, stores the prescription, then sends
 * the filtered rows and the end marker. The order matters, because the rows carry the
 * prescription's id.
 */
#include "exchange/TabletaPlan.h"

#include "exchange/EnlaceTableta.h"
#include "exchange/NubeSql.h"

namespace forrax::exchange {

QVector<FilaPlan> filasParaTableta(const QVector<FilaPlan>& filas)
{
    QVector<FilaPlan> r;
    for (const FilaPlan& f : filas)
        if (!destino(f.conjunto).clave.isEmpty())
            r.append(f);
    return r;
}

qint64 enviarPlanATableta(db::Conexion& conexion, EnvioTableta& enlace, const Plan& plan, const QString& idCliente,
                          const AvisoEnvio& mensaje)
{
    // Comes first so that a missing password leaves no prescription stored.
    pasoDeEnvio([&] { comprobarClavesOperarios(conexion); });
    const qint64 idPres = guardarPrescripcion(conexion, plan, mensaje);
    pasoDeEnvio([&] {
        // Each set's message as its first row starts to travel.
        QString mostrado;
        for (const FilaPlan& f : filasParaTableta(filasDelPlan(conexion, plan, idPres))) {
            const DestinoConjunto& d = destino(f.conjunto);
            // Leftovers and unloads have no message, so the next trip finds its own still in
            // mostrado and does not show it again.
            if (!d.mensaje.isEmpty() && d.mensaje != mostrado) {
                mostrado = d.mensaje;
                mensaje(mostrado);
            }
            enlace.enviarFila(d.clave, tupla(idCliente, f.valores));
        }
        enlace.enviarFin();
    });
    return idPres;
}

}  // namespace forrax::exchange
