#pragma once

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon commands of the herd window and of the herd lists: shifts, scenarios,
// activities, categories, pens, leftover feeds and bunk readings.
void registrarComandosRodeos(Despachador& despachador, RegistroVentanas& ventanas);

}  // namespace forrax::shell
