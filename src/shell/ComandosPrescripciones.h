#pragma once

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon command of the sent prescriptions.
void registrarComandosPrescripciones(Despachador& despachador, RegistroVentanas& ventanas);

}  // namespace forrax::shell
