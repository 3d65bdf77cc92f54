#include "shell/ComandosReportes.h"

#include "reports/Frminfter.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"

namespace forrax::shell {

void registrarComandosReportes(Despachador& d, RegistroVentanas& ventanas)
{
    d.porClave(QStringLiteral("comppres"), [&ventanas](const Comando&) {
        ventanas.modal<reports::Frminfter>([](reports::Frminfter& w) { w.Form_Load(); });
    });
}

}  // namespace forrax::shell
