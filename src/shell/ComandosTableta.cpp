#include "shell/ComandosTableta.h"

#include "exchange/FrmSucesos.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"

namespace forrax::shell {

void registrarComandosTableta(Despachador& d, RegistroVentanas& ventanas)
{
    d.porClave(QStringLiteral("suce"), [&ventanas](const Comando&) {
        ventanas.modal<exchange::FrmSucesos>([](exchange::FrmSucesos& w) { w.Form_Load(); });
    });
}

}  // namespace forrax::shell
