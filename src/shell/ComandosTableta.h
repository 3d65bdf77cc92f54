#pragma once

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon command of the download of the trips the wagons' tablets recorded.
void registrarComandosTableta(Despachador& despachador, RegistroVentanas& ventanas);

}  // namespace forrax::shell
