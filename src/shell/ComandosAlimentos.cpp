/*
 * Ties four ribbon keys to the feed windows, each filled by its own Form_Load as it opens. The
 * handlers keep a reference to the window registry, so it must outlive them; the callback is
 * copied into the one handler that uses it.
 */
#include "shell/ComandosAlimentos.h"

#include "feeds/FrmAlimentos.h"
#include "feeds/FrmConcentrados.h"
#include "feeds/FrmHistorialAlim.h"
#include "feeds/FrmPrecioLeche.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"

namespace forrax::shell {

void registrarComandosAlimentos(Despachador& d, RegistroVentanas& ventanas, const std::function<void()>& alimentosCambiados)
{
    d.porClave(QStringLiteral("carali"), [&ventanas, alimentosCambiados](const Comando&) {
        ventanas.modal<feeds::FrmAlimentos>([](feeds::FrmAlimentos& w) { w.Form_Load(); });
        // The callback defaults to an empty std::function, and calling an empty one would throw
        // std::bad_function_call.
        if (alimentosCambiados)
            alimentosCambiados();
    });
    d.porClave(QStringLiteral("caralicon"), [&ventanas](const Comando&) {
        ventanas.modal<feeds::FrmConcentrados>([](feeds::FrmConcentrados& w) { w.Form_Load(); });
    });
    d.porClave(QStringLiteral("hispre"), [&ventanas](const Comando&) {
        ventanas.modal<feeds::FrmHistorialAlim>([](feeds::FrmHistorialAlim& w) { w.Form_Load(); });
    });
    d.porClave(QStringLiteral("prelec"), [&ventanas](const Comando&) {
        ventanas.sinEsperar<feeds::FrmPrecioLeche>([](feeds::FrmPrecioLeche& w) { w.Form_Load(); });
    });
}

}  // namespace forrax::shell
