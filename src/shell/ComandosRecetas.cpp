/*
 * Opens the ration window modally from the key "diet"; the registry is held by reference and must
 * outlive the handler.
 */
#include "shell/ComandosRecetas.h"

#include "rations/FrmRecetas.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"

namespace forrax::shell {

void registrarComandosRecetas(Despachador& d, RegistroVentanas& ventanas)
{
    d.porClave(QStringLiteral("diet"), [&ventanas](const Comando&) {
        ventanas.modal<rations::FrmRecetas>([](rations::FrmRecetas& w) { w.Form_Load(); });
    });
}

}  // namespace forrax::shell
