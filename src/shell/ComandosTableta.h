#pragma once

#include <functional>

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon command of the download of the trips the wagons' tablets recorded.
// `stockCambiado` runs after the window closes: the downloaded trips consume stock.
void registrarComandosTableta(Despachador& despachador, RegistroVentanas& ventanas,
                              const std::function<void()>& stockCambiado);

}  // namespace forrax::shell
