#pragma once

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon command of the mixer registry.
void registrarComandosNube(Despachador& despachador, RegistroVentanas& ventanas);

// The day's booking of the automatic trips, run once a day by the first workstation
// that starts; its failure is shown and the next start tries again.
void importarViajesAutomaticos();

}  // namespace forrax::shell
