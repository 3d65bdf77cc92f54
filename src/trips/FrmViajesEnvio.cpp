#include <optional>

#include <QMenu>
#include <QPushButton>

#include "core/Globales.h"
#include "exchange/TabletaPlan.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/WindowErrors.h"
#include "trips/FrmViajes.h"
#include "util/frmBack.h"

namespace forrax::trips {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmViajes"));

}  // namespace

void FrmViajes::CmdEnviar_Click()
{
    mnu->popup(CmdEnviar->mapToGlobal(QPoint(0, CmdEnviar->height())));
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
        dialogs().critical(QStringLiteral("Error de conexion WIFI en Procedimiento dire_Click"),
                           QStringLiteral("Error Numero ") + QString::number(error.number()));
        return;
    }
    EnviarTV();
}

void FrmViajes::EnviarTV()
{
    // The wait window lets events run while rows travel: a second sending must not
    // start in between.
    enviando_ = true;
    CmdEnviar->setEnabled(false);
    std::optional<exchange::FallaEnvio> falla;
    {
        util::frmBack::Espera espera(QStringLiteral("Iniciando conexion con el servidor"));
        exchange::Plan plan{.viajes = guardados_};
        for (const RecetaPlan& r : listas_.recetas)
            if (r.msReal)
                plan.msRecetas.insert(r.id, *r.msReal);
        exchange::EnvioTableta enlace(ws);
        try {
            exchange::enviarPlanATableta(core::conexion(), enlace, plan, core::globales().empresa.Id_Cliente,
                                         [&espera](const QString& texto) { espera.mensaje(texto); });
        } catch (const exchange::FallaEnvio& f) {
            falla = f;
        }
    }
    enviando_ = false;
    CmdEnviar->setEnabled(true);
    if (falla) {
        kErrores.show(falla->error, falla->rutina, QStringLiteral("Error en ") + falla->rutina + QLatin1Char(' '));
        return;
    }
    dialogs().info(QStringLiteral("Se envió correctamente la informacion al Dispositivo Conectado ") + Direccion_IP,
                   QStringLiteral("Informacion... Exitosa"));
}

}  // namespace forrax::trips
