#pragma once

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon commands of the stock vouchers: purchases, productions and counts coming
// in, counted losses going out.
void registrarComandosStock(Despachador& despachador, RegistroVentanas& ventanas);

}  // namespace forrax::shell
