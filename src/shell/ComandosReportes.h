#pragma once

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon commands of the feeding reports; each shows its window modally.
void registrarComandosReportes(Despachador& despachador, RegistroVentanas& ventanas);

}  // namespace forrax::shell
