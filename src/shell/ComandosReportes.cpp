#include "shell/ComandosReportes.h"

#include "reports/FrmBonif.h"
#include "reports/FrmConsxRod.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"

namespace forrax::shell {

void registrarComandosReportes(Despachador& d, RegistroVentanas& ventanas)
{
    d.porClave(QStringLiteral("coxcor"), [&ventanas](const Comando&) {
        ventanas.modal<reports::FrmConsxRod>([](reports::FrmConsxRod& w) { w.Form_Load(); });
    });
    d.porClave(QStringLiteral("bonop"), [&ventanas](const Comando&) {
        ventanas.modal<reports::FrmBonif>([](reports::FrmBonif& w) { w.Form_Load(); });
    });
}

}  // namespace forrax::shell
