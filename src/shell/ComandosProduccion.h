#pragma once

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon command of the milkings' window, shown modally.
void registrarComandosProduccion(Despachador& despachador, RegistroVentanas& ventanas);

}  // namespace forrax::shell
