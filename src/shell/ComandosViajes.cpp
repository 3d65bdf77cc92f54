#include "shell/ComandosViajes.h"

#include "rations/FrmRecetas.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"
#include "trips/FrmViajes.h"

namespace forrax::shell {

void registrarComandosViajes(Despachador& d, RegistroVentanas& ventanas)
{
    // The herd, leftover, shift, scenario and operator editors fill their hooks where
    // their windows are registered.
    trips::FrmViajes::editores().recetas = [](QWidget* planificador) {
        rations::FrmRecetas recetas(planificador);
        recetas.Form_Load();
        recetas.exec();
    };
    d.porClave(QStringLiteral("pres"), [&ventanas](const Comando&) {
        ventanas.modal<trips::FrmViajes>([](trips::FrmViajes& w) { w.Form_Load(); });
    });
}

}  // namespace forrax::shell
