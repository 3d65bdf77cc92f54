#pragma once

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon command of the trip planner, and the editors the planner opens.
void registrarComandosViajes(Despachador& despachador, RegistroVentanas& ventanas);

}  // namespace forrax::shell
