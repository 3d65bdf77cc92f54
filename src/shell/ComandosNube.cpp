#include "shell/ComandosNube.h"

#include <QDate>
#include <QSysInfo>

#include "core/Globales.h"
#include "exchange/FrmMixers.h"
#include "exchange/ImportacionAutomatica.h"
#include "platform/base/AppError.h"
#include "platform/ui/WindowErrors.h"
#include "shell/Despachador.h"
#include "shell/ModeloCinta.h"
#include "shell/RegistroVentanas.h"

namespace forrax::shell {

void registrarComandosNube(Despachador& d, RegistroVentanas& ventanas)
{
    // The menu tables' entry by its key, the application menu's by its id.
    const auto abrirMixers = [&ventanas](const Comando&) {
        ventanas.modal<exchange::FrmMixers>([](exchange::FrmMixers& w) { w.Form_Load(); });
    };
    d.porClave(QStringLiteral("mixers"), abrirMixers);
    d.porId(ids::Mixers, abrirMixers);
}

void importarViajesAutomaticos()
{
    try {
        exchange::importarUnaVezPorDia(core::conexion(), QDate::currentDate(), QSysInfo::machineHostName());
    } catch (const AppError& e) {
        // The main window's routine, as the program names it.
        ui::WindowErrors(QStringLiteral("MdiPrincipal")).show(e, QStringLiteral("dar_viajes_automaticos"));
    }
}

}  // namespace forrax::shell
