/*
 * Puts the trip planner behind the command key "pres" and fills the planner's shared table of
 * editors with callables. Calling one builds its window over the planner, loads it and runs it
 * modally, so the window lives just for that call.
 */
#include "shell/ComandosViajes.h"

#include "audit/FrmPrescripciones.h"
#include "herds/FrmAgregar.h"
#include "herds/FrmRodeos.h"
#include "herds/FrmSobrantes.h"
#include "rations/FrmRecetas.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"
#include "shell/frmCrearUsuario.h"
#include "trips/FrmViajes.h"

namespace forrax::shell {

namespace {

// An editor shown modally over the planner, loaded with what it is given.
template <typename W, typename... Carga>
std::function<void(QWidget*)> editor(Carga... carga)
{
    // The load arguments are captured by value, because the callable stays in the planner's table
    // long after llenarEditoresViajes has returned.
    return [carga...](QWidget* planificador) {
        W w(planificador);
        w.Form_Load(carga...);
        w.exec();
    };
}

}  // namespace

void llenarEditoresViajes()
{
    trips::FrmViajes::Editores& e = trips::FrmViajes::editores();
    e.recetas = editor<rations::FrmRecetas>();
    e.rodeos = editor<herds::FrmRodeos>();
    e.sobrantes = editor<herds::FrmSobrantes>();
    e.turnos = editor<herds::FrmAgregar>(QStringLiteral("turnos"));
    e.escenarios = editor<herds::FrmAgregar>(QStringLiteral("Escenarios"));
    e.operarios = editor<frmCrearUsuario>();
    e.prescripciones = editor<audit::FrmPrescripciones>();
}

void registrarComandosViajes(Despachador& d, RegistroVentanas& ventanas)
{
    // Filled before the command is registered, so "pres" cannot open a planner whose editors are
    // still empty.
    llenarEditoresViajes();
    d.porClave(QStringLiteral("pres"), [&ventanas](const Comando&) {
        ventanas.modal<trips::FrmViajes>([](trips::FrmViajes& w) { w.Form_Load(); });
    });
}

}  // namespace forrax::shell
