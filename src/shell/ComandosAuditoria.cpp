#include "shell/ComandosAuditoria.h"

#include "audit/FrmAuditoria.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"

namespace forrax::shell {

void registrarComandosAuditoria(Despachador& d, RegistroVentanas& ventanas)
{
    d.porClave(QStringLiteral("consprop"), [&ventanas](const Comando&) {
        ventanas.modal<audit::FrmAuditoria>([](audit::FrmAuditoria& w) { w.Form_Load(); });
    });
}

}  // namespace forrax::shell
