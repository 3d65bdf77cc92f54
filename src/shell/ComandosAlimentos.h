#pragma once

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon commands of the feed windows: catalogue, concentrates, price history and
// milk prices.
void registrarComandosAlimentos(Despachador& despachador, RegistroVentanas& ventanas);

}  // namespace forrax::shell
