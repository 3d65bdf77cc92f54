#pragma once

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon command of the trip planner, and the editors the planner opens.
void registrarComandosViajes(Despachador& despachador, RegistroVentanas& ventanas);

// Gives the planner the windows of the herds, rations, leftovers, shifts, scenarios and
// operators that it opens over itself. The history of sent prescriptions has no window
// yet, so the planner's button for it stays disabled.
void llenarEditoresViajes();

}  // namespace forrax::shell
