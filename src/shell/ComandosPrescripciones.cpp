/*
 * Opens the prescriptions window modally from its ribbon key; the handler borrows the registry, so
 * that object has to live as long.
 */
#include "shell/ComandosPrescripciones.h"

#include "audit/FrmPrescripciones.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"

namespace forrax::shell {

void registrarComandosPrescripciones(Despachador& d, RegistroVentanas& ventanas)
{
    d.porClave(QStringLiteral("prescripciones"), [&ventanas](const Comando&) {
        ventanas.modal<audit::FrmPrescripciones>([](audit::FrmPrescripciones& w) { w.Form_Load(); });
    });
}

}  // namespace forrax::shell
