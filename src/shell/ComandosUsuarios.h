#pragma once

#include <functional>

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The commands of the logged-in user's own data (id 5) and of the notes ("nota").
// `alCambiarUsuario` runs after the own data window closes, for the main window
// to show the user's name as it may now be.
void registrarComandosUsuarios(Despachador& despachador, RegistroVentanas& ventanas,
                               const std::function<void()>& alCambiarUsuario);

}  // namespace forrax::shell
