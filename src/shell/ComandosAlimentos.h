#pragma once

#include <functional>

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon commands of the feed windows: catalogue, concentrates, price history and
// milk prices. `alimentosCambiados` runs after the catalogue closes: the feeds' strictness
// weighs the operators' scores.
void registrarComandosAlimentos(Despachador& despachador, RegistroVentanas& ventanas,
                                const std::function<void()>& alimentosCambiados = {});

}  // namespace forrax::shell
