#pragma once

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon command of the trip audit.
void registrarComandosAuditoria(Despachador& despachador, RegistroVentanas& ventanas);

}  // namespace forrax::shell
