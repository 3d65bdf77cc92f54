/*
 * Ties one ribbon key to a modal window; the stored handler refers to the registry, which must
 * therefore outlive it.
 */
#include "shell/ComandosEgresos.h"

#include "outflows/FrmEgresoxAlim.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"

namespace forrax::shell {

void registrarComandosEgresos(Despachador& d, RegistroVentanas& ventanas)
{
    d.porClave(QStringLiteral("egxali"), [&ventanas](const Comando&) {
        ventanas.modal<outflows::FrmEgresoxAlim>([](outflows::FrmEgresoxAlim& w) { w.Form_Load(); });
    });
}

}  // namespace forrax::shell
