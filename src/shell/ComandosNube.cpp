#include "shell/ComandosNube.h"

#include <QDate>
#include <QSysInfo>

#include "core/Globales.h"
#include "exchange/FrmMixers.h"
#include "exchange/ImportacionAutomatica.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"

namespace forrax::shell {

void registrarComandosNube(Despachador& d, RegistroVentanas& ventanas)
{
    d.porClave(QStringLiteral("mixers"), [&ventanas](const Comando&) {
        ventanas.modal<exchange::FrmMixers>([](exchange::FrmMixers& w) { w.Form_Load(); });
    });
}

void importarViajesAutomaticos()
{
    try {
        exchange::importarUnaVezPorDia(core::conexion(), QDate::currentDate(), QSysInfo::machineHostName());
    } catch (const AppError& e) {
        // The program's own wording, English words included.
        dialogs().message(QStringLiteral("Error %1 (%2) in procedure dar_viajes_automaticos of Formulario MdiPrincipal")
                              .arg(e.number())
                              .arg(e.description()),
                          QString(), MsgIcon::None, MsgButtons::Ok);
    }
}

}  // namespace forrax::shell
