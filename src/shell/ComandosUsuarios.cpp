/*
 * Registers the user's own data window by command id and the notes window by ribbon key. The first
 * is modal and followed by an optional callback; the second is a child window that can be asked
 * for again while open.
 */
#include "shell/ComandosUsuarios.h"

#include "shell/Despachador.h"
#include "shell/FrmDatUsuario.h"
#include "shell/FrmNotas.h"
#include "shell/ModeloCinta.h"
#include "shell/RegistroVentanas.h"

namespace forrax::shell {

void registrarComandosUsuarios(Despachador& d, RegistroVentanas& ventanas, const std::function<void()>& alCambiarUsuario)
{
    d.porId(
        ids::DatosPropios,
        [&ventanas, alCambiarUsuario](const Comando&) {
            ventanas.modal<FrmDatUsuario>([](FrmDatUsuario& w) { w.Form_Load(); });
            if (alCambiarUsuario)
                alCambiarUsuario();
        },
        false, true);
    d.porClave(QStringLiteral("nota"), [&ventanas](const Comando&) {
        // An open notes window is only brought forward: a note being typed stays.
        ventanas.hija<FrmNotas>([](FrmNotas& w) {
            // Form_Load runs only for a window not yet showing, since loading again could discard
            // unsaved text.
            if (!w.isVisible())
                w.Form_Load();
        });
    });
}

}  // namespace forrax::shell
