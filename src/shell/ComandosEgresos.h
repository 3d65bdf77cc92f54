#pragma once

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon command of the feed outflows by feeding ("egxali").
void registrarComandosEgresos(Despachador& despachador, RegistroVentanas& ventanas);

}  // namespace forrax::shell
