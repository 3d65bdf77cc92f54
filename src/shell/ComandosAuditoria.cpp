#include "shell/ComandosAuditoria.h"

#include <QApplication>
#include <QDateEdit>

#include "audit/FrmAuditoria.h"
#include "audit/FrmGrafico.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"

namespace forrax::shell {

// A day of a chart (the audit's, the start screen's, a report's) opens in an audit window
// of its own, over the window that holds the chart, with that day's trips; no day, with
// the trips of the audit's own days.
void abrirDiaDeAuditoria(const QDate& dia)
{
    audit::FrmAuditoria w(QApplication::activeModalWidget());
    w.Form_Load();
    if (dia.isValid()) {
        w.DTdesde->setDate(dia);
        w.DThasta->setDate(dia);
    }
    w.Modo_Carga = QStringLiteral("boton");
    w.Cargar_Viajes();
    w.exec();
}

void registrarComandosAuditoria(Despachador& d, RegistroVentanas& ventanas, const std::function<void()>& stockCambiado)
{
    audit::FrmGrafico::abrirDia() = abrirDiaDeAuditoria;
    d.porClave(QStringLiteral("consprop"), [&ventanas, stockCambiado](const Comando&) {
        ventanas.modal<audit::FrmAuditoria>([](audit::FrmAuditoria& w) { w.Form_Load(); });
        if (stockCambiado)
            stockCambiado();
    });
}

}  // namespace forrax::shell
