#pragma once

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon commands of the feeding reports.
void registrarComandosReportes(Despachador& despachador, RegistroVentanas& ventanas);

}  // namespace forrax::shell
