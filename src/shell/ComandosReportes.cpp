#include "shell/ComandosReportes.h"

#include "reports/FrmReportD.h"
#include "reports/FrmViaFalt.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"

namespace forrax::shell {

void registrarComandosReportes(Despachador& d, RegistroVentanas& ventanas)
{
    // Runs whatever statement the last drill-down left for it.
    d.porClave(QStringLiteral("reportd"), [&ventanas](const Comando&) {
        ventanas.modal<reports::FrmReportD>([](reports::FrmReportD& w) { w.Form_Load(); });
    });
    d.porClave(QStringLiteral("vifal"), [&ventanas](const Comando&) {
        ventanas.modal<reports::FrmViaFalt>([](reports::FrmViaFalt& w) { w.Form_Load(); });
    });
}

}  // namespace forrax::shell
