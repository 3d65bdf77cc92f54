#include "shell/ComandosReportes.h"

#include <QDate>

#include "platform/ui/IconosPorId.h"
#include "report_designer/FrmCreacion.h"
#include "reports/FrmBonif.h"
#include "reports/FrmConsxRod.h"
#include "reports/FrmGrafHor.h"
#include "reports/FrmReportD.h"
#include "reports/FrmViaFalt.h"
#include "reports/Frminfter.h"
#include "shell/Despachador.h"
#include "shell/ModeloCinta.h"
#include "shell/RegistroVentanas.h"

namespace forrax::shell {

namespace {

// The picture of the main window's list that the feeding-time chart takes as its icon.
constexpr int kIconoHorarios = 51;

}  // namespace

void registrarComandosReportes(Despachador& d, RegistroVentanas& ventanas, const std::function<void()>& reportesCambiados)
{
    d.porId(ids::CrearReporte, [&ventanas, reportesCambiados](const Comando&) {
        ventanas.modal<report_designer::FrmCreacion>([](report_designer::FrmCreacion& w) { w.Form_Load(); });
        reportesCambiados();
    }, false);
    d.porClave(QStringLiteral("coxcor"), [&ventanas](const Comando&) {
        ventanas.modal<reports::FrmConsxRod>([](reports::FrmConsxRod& w) { w.Form_Load(); });
    });
    d.porClave(QStringLiteral("bonop"), [&ventanas](const Comando&) {
        ventanas.modal<reports::FrmBonif>([](reports::FrmBonif& w) { w.Form_Load(); });
    });
    d.porClave(QStringLiteral("comppres"), [&ventanas](const Comando&) {
        ventanas.modal<reports::Frminfter>([](reports::Frminfter& w) { w.Form_Load(); });
    });
    d.porClave(QStringLiteral("grafhor"), [&ventanas](const Comando&) {
        ventanas.modal<reports::FrmGrafHor>([](reports::FrmGrafHor& w) {
            w.setWindowIcon(ui::iconoPorId(kIconoHorarios));
            w.Form_Load();
        });
    });
    // Runs whatever statement the last drill-down left for it.
    d.porClave(QStringLiteral("reportd"), [&ventanas](const Comando&) {
        ventanas.modal<reports::FrmReportD>([](reports::FrmReportD& w) { w.Form_Load(); });
    });
    d.porClave(QStringLiteral("vifal"), [&ventanas](const Comando&) {
        ventanas.modal<reports::FrmViaFalt>([](reports::FrmViaFalt& w) { w.Form_Load(); });
    });
}

void abrirPrescriptoRealDelDia(RegistroVentanas& ventanas, const QDate& dia)
{
    ventanas.modal<reports::Frminfter>([&dia](reports::Frminfter& w) {
        w.Form_Load();
        w.cargarDia(dia);
    });
}

}  // namespace forrax::shell
