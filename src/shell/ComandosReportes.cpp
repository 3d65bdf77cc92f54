/*
 * Connects the ribbon to the report windows. Fixed reports go through one template that sets an
 * optional icon and loads the window, user-defined ones open as new windows told which report to
 * show, and the designer is reached by command id instead of by key. A separate entry point opens
 * the prescribed-against-real report already set to a day, without passing through the dispatcher.
 */
#include "shell/ComandosReportes.h"

#include <QDate>

#include "platform/ui/IconosPorId.h"
#include "report_designer/FrmCreacion.h"
#include "report_runner/FrmReportes.h"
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

// The pictures of the main window's list that report windows take as their icons.
constexpr int kIconoFaltantes = 22;
constexpr int kIconoDinamico = 35;
constexpr int kIconoHorarios = 51;
constexpr int kIconoConsumo = 52;

// Shows the report window W modally with the picture `icono` as its icon (none: the
// window keeps its own) once it has loaded.
template <typename W> void abrirInforme(RegistroVentanas& ventanas, int icono = 0)
{
    ventanas.modal<W>([icono](W& w) {
        // Reports that pass no picture, such as "bonop", arrive with 0 and skip this. The icon is
        // set before Form_Load, so a window that chose its own while loading would replace it.
        if (icono != 0)
            w.setWindowIcon(ui::iconoPorId(icono));
        w.Form_Load();
    });
}

}  // namespace

void registrarComandosReportes(Despachador& d, RegistroVentanas& ventanas, const std::function<void()>& reportesCambiados,
                               const std::function<QDate()>& fechaDatos)
{
    // One key serves all user-defined reports; the command's reference tells them apart. The end
    // date is asked for at each opening, so it follows newly recorded trips without registering
    // again. The inner lambda borrows the command, which lives only for this call.
    d.porClave(QStringLiteral("reportes"), [&ventanas, fechaDatos](const Comando& c) {
        ventanas.nueva<report_runner::FrmReportes>(
            [&c, &fechaDatos](report_runner::FrmReportes& w) { w.Form_Load(c.referencia, fechaDatos()); });
    });
    d.porId(ids::CrearReporte, [&ventanas, reportesCambiados](const Comando&) {
        ventanas.modal<report_designer::FrmCreacion>([](report_designer::FrmCreacion& w) { w.Form_Load(); });
        // Called without a check for empty, so the caller must supply a real function.
        reportesCambiados();
    }, false);
    d.porClave(QStringLiteral("coxcor"),
        [&ventanas](const Comando&) { abrirInforme<reports::FrmConsxRod>(ventanas, kIconoConsumo); });
    d.porClave(QStringLiteral("bonop"), [&ventanas](const Comando&) { abrirInforme<reports::FrmBonif>(ventanas); });
    d.porClave(QStringLiteral("comppres"), [&ventanas](const Comando&) { abrirInforme<reports::Frminfter>(ventanas); });
    d.porClave(QStringLiteral("grafhor"),
        [&ventanas](const Comando&) { abrirInforme<reports::FrmGrafHor>(ventanas, kIconoHorarios); });
    // Runs whatever statement the last drill-down left for it.
    d.porClave(QStringLiteral("reportd"),
        [&ventanas](const Comando&) { abrirInforme<reports::FrmReportD>(ventanas, kIconoDinamico); });
    d.porClave(QStringLiteral("vifal"),
        [&ventanas](const Comando&) { abrirInforme<reports::FrmViaFalt>(ventanas, kIconoFaltantes); });
}

void abrirPrescriptoRealDelDia(RegistroVentanas& ventanas, const QDate& dia)
{
    ventanas.modal<reports::Frminfter>([&dia](reports::Frminfter& w) {
        // The day is applied to a window that has already loaded, so the order of these two calls
        // matters.
        w.Form_Load();
        w.cargarDia(dia);
    });
}

}  // namespace forrax::shell
