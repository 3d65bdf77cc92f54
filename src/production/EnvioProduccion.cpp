/*
 * Runs the two exchanges with the cloud and turns the state each one returns into a message box,
 * or into an error for the caller to show. Both reach their exchange through conAjustes.
 * Enviar_Produccion also keeps one run at a time with two plain flags, meant for calls that come
 * back in on the same thread while a run waits.
 */
#include "production/EnvioProduccion.h"

#include <utility>

#include <QScopeGuard>

#include "ProgramVersion.h"
#include "core/Globales.h"
#include "core/Nube.h"
#include "exchange/NubeCanal.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "production/SincroProduccion.h"
#include "util/frmBack.h"

namespace forrax::production {

namespace {

using Estado = ResultadoSincro::Estado;

bool enCurso = false;
// A run asked for while another waited for the cloud, to be told once that one is over:
// a box shown then would keep the waiting run, its transaction and its lock until a click.
bool pedidaDurante = false;

template <typename Intercambio>
ResultadoSincro conAjustes(Intercambio&& intercambio)
{
    const core::Globales& g = core::globales();
    return intercambio(core::conexion(), exchange::modoNube(g.empresa.Conexion_Nube), g.empresa,
                       core::leerAjustesNube(g.carpeta));
}

void exito(bool silencioso)
{
    if (!silencioso)
        dialogs().info(QStringLiteral("Datos Sincronizados correctamente con el servidor"),
                       QStringLiteral("Informacion... Exitosa"));
}

void clienteRechazado()
{
    dialogs().warning(exchange::kClienteInvalido, QString::fromLatin1(kProgramTitle));
}

AppError errorDe(const ResultadoSincro& r)
{
    return r.error.value_or(AppError(exchange::kErrorNube, QStringLiteral("El servicio de la nube rechazó la consulta.")));
}

}  // namespace

// Asking is what records the refusal: a call that is not silent during a run sets pedidaDurante,
// so a window that merely checks also brings up the warning when the run ends.
bool Sincronizando(bool silencioso)
{
    if (enCurso && !silencioso)
        pedidaDurante = true;
    return enCurso;
}

std::optional<AppError> Enviar_Produccion(bool silencioso)
{
    if (Sincronizando(silencioso))
        return std::nullopt;
    // The inner function limits the guard to the exchange: enCurso falls even if it throws, and is
    // down before the boxes below open.
    const ResultadoSincro r = [] {
        enCurso = true;
        const auto fin = qScopeGuard([] { enCurso = false; });
        return conAjustes(&enviarProduccion);
    }();
    // Reading the flag also clears it, so several refusals during one run give a single warning.
    if (std::exchange(pedidaDurante, false))
        dialogs().warning(kSincronizando, QStringLiteral("Sincronizar en la Nube"));
    if (r.estado == Estado::Hecho) {
        exito(silencioso);
        return std::nullopt;
    }
    util::frmBack::Cerrar();
    switch (r.estado) {
    case Estado::ClienteRechazado: clienteRechazado(); break;
    case Estado::Rechazado: return AppError(exchange::kErrorNube, QStringLiteral("ERROR Carga receta"));
    case Estado::SinConexion:
        if (!silencioso)
            dialogs().warning(
                QStringLiteral("No se pudo conectar con el servidor, la sincronizacion se hará mas tarde automaticamente"),
                QStringLiteral("Sin conexion con el servidor"));
        break;
    case Estado::Falla:
        if (!silencioso)
            return errorDe(r);
        break;
    case Estado::Hecho: break;
    }
    return std::nullopt;
}

std::optional<AppError> Sincronizar_Lecturas(bool silencioso)
{
    const ResultadoSincro r = conAjustes(&sincronizarLecturas);
    if (r.estado == Estado::Hecho) {
        exito(silencioso);
        return std::nullopt;
    }
    util::frmBack::Cerrar();
    if (r.estado != Estado::ClienteRechazado)
        return errorDe(r);
    clienteRechazado();
    return std::nullopt;
}

}  // namespace forrax::production
