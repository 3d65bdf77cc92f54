/*
 * Opens the window of the tablets' trips modally and notifies the caller after it closes, whether
 * or not anything was downloaded; the callback must not be empty.
 */
#include "shell/ComandosTableta.h"

#include "exchange/FrmSucesos.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"

namespace forrax::shell {

void registrarComandosTableta(Despachador& d, RegistroVentanas& ventanas, const std::function<void()>& stockCambiado)
{
    d.porClave(QStringLiteral("suce"), [&ventanas, stockCambiado](const Comando&) {
        ventanas.modal<exchange::FrmSucesos>([](exchange::FrmSucesos& w) { w.Form_Load(); });
        stockCambiado();
    });
}

}  // namespace forrax::shell
