#include <optional>

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

#include "ProgramVersion.h"
#include "core/Globales.h"
#include "core/Nube.h"
#include "exchange/NubeCanal.h"
#include "exchange/NubePlan.h"
#include "exchange/TabletaPlan.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/WindowErrors.h"
#include "production/EnvioProduccion.h"
#include "trips/FrmViajes.h"
#include "util/frmBack.h"

namespace forrax::trips {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmViajes"));
// The sending modes: the cloud service's database, its web script, a tablet.
const QString kOdbc = QStringLiteral("ODBC");
const QString kNube = QStringLiteral("Nube");
const QString kWifi = QStringLiteral("WIFI");

struct ResultadoEnvio {
    exchange::EnvioPlan envio = exchange::EnvioPlan::Enviado;
    std::optional<exchange::FallaEnvio> falla{};
    // Of the milkings that went along, reported apart: the plan does not wait on them.
    std::optional<AppError> produccion{};
};

// Sends the plan the way `modoEnvio` says, behind the wait window, which is closed
// again when this returns.
ResultadoEnvio enviar(const QString& modoEnvio, const exchange::Plan& plan, QTcpSocket& ws)
{
    ResultadoEnvio r;
    util::frmBack::Espera espera(QStringLiteral("Iniciando conexion con el servidor"));
    const auto mensaje = [&espera](const QString& texto) { espera.mensaje(texto); };
    const core::Globales& g = core::globales();
    try {
        // The milkings left pending go along, silently, whatever the way the plan goes: the
        // plan does not wait on them. To the cloud they go once the client passed the plan's
        // check, so a wrong password is told once.
        const auto produccion = [&] {
            if (g.empresa.Sinc_Produccion) {
                espera.mensaje(QStringLiteral("Sincronizando produccion diaria"));
                r.produccion = production::Enviar_Produccion(true);
            }
        };
        if (modoEnvio == kWifi) {
            produccion();
            exchange::EnvioTableta enlace(ws);
            exchange::enviarPlanATableta(core::conexion(), enlace, plan, g.empresa.Id_Cliente, mensaje);
        } else {
            const exchange::ModoNube modo = modoEnvio == kOdbc ? exchange::ModoNube::Odbc : exchange::ModoNube::Web;
            r.envio = exchange::enviarPlanANube(core::conexion(), modo, g.empresa, core::leerAjustesNube(g.carpeta), plan,
                                                mensaje, produccion);
        }
    } catch (const exchange::FallaEnvio& f) {
        r.falla = f;
    }
    return r;
}

// Success is told only of a plan that arrived whole.
void informar(const ResultadoEnvio& r, const QString& exito)
{
    if (r.produccion)
        kErrores.show(*r.produccion, QStringLiteral("EnviarTV"));
    if (r.falla) {
        kErrores.show(r.falla->error, r.falla->rutina, QStringLiteral("Error en ") + r.falla->rutina + QLatin1Char(' '));
        return;
    }
    switch (r.envio) {
    case exchange::EnvioPlan::ClienteRechazado:
        dialogs().warning(exchange::kClienteInvalido, QString::fromLatin1(kProgramTitle));
        return;
    case exchange::EnvioPlan::Rechazado:
        dialogs().critical(QStringLiteral("El servidor rechazó el plan enviado: en la nube sigue el plan anterior."),
                           QStringLiteral("Error"));
        return;
    case exchange::EnvioPlan::Enviado: break;
    }
    dialogs().info(exito, QStringLiteral("Informacion... Exitosa"));
}

}  // namespace

void FrmViajes::CmdEnviar_Click()
{
    mnu->popup(CmdEnviar->mapToGlobal(QPoint(0, CmdEnviar->height())));
}

void FrmViajes::nube_Click()
{
    if (enviando_)
        return;
    const bool odbc = exchange::modoNube(core::globales().empresa.Conexion_Nube) == exchange::ModoNube::Odbc;
    Modo_Envio = odbc ? kOdbc : kNube;
    EnviarTV();
}

void FrmViajes::dire_Click()
{
    if (enviando_)
        return;
    if (!exchange::pedirDireccionTableta(Direccion_IP))
        return;
    try {
        exchange::EnvioTableta(ws).conectar(Direccion_IP, Puerto_Tableta);
    } catch (const AppError& error) {
        kErrores.show(error, QStringLiteral("dire_Click"), QStringLiteral("Error de conexion WIFI"));
        return;
    }
    Modo_Envio = kWifi;
    EnviarTV();
}

void FrmViajes::EnviarTV()
{
    // The wait window lets events run while the plan travels: a second sending must
    // not start in between.
    if (enviando_)
        return;
    ResultadoEnvio resultado;
    {
        enviando_ = true;
        CmdEnviar->setEnabled(false);
        // Whatever ends the sending, a failure included, lets the next one start.
        const auto terminado = qScopeGuard([this] {
            enviando_ = false;
            CmdEnviar->setEnabled(true);
        });
        // The trips go folded, as they are sent: each one with all its lines.
        ChExp->setChecked(false);
        ChExp_Click();
        exchange::Plan plan{.viajes = guardados_};
        for (const RecetaPlan& r : listas_.recetas)
            if (r.msReal)
                plan.msRecetas.insert(r.id, *r.msReal);
        resultado = enviar(Modo_Envio, plan, ws);
    }
    informar(resultado,
             Modo_Envio == kWifi
                 ? QStringLiteral("Se envió correctamente la informacion al Dispositivo Conectado ") + Direccion_IP
                 : QStringLiteral("Se envió correctamente la informacion al servidor"));
}

}  // namespace forrax::trips
