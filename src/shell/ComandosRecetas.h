#pragma once

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon command of the ration window.
void registrarComandosRecetas(Despachador& despachador, RegistroVentanas& ventanas);

}  // namespace forrax::shell
