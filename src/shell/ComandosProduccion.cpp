/*
 * Opens one production window from its ribbon key, holding the registry by reference, so the
 * registry must outlast the handler.
 */
#include "shell/ComandosProduccion.h"

#include "production/FrmCabProd.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"

namespace forrax::shell {

void registrarComandosProduccion(Despachador& d, RegistroVentanas& ventanas)
{
    d.porClave(QStringLiteral("cabprod"), [&ventanas](const Comando&) {
        ventanas.modal<production::FrmCabProd>([](production::FrmCabProd& w) { w.Form_Load(); });
    });
}

}  // namespace forrax::shell
