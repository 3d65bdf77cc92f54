#pragma once

#include <functional>

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon command of the trip audit. `stockCambiado` runs after the window closes:
// the audit may change the recorded trips whose loads the stock counts.
void registrarComandosAuditoria(Despachador& despachador, RegistroVentanas& ventanas,
                                const std::function<void()>& stockCambiado = {});

}  // namespace forrax::shell
