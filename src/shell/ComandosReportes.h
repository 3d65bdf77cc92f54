#pragma once

#include <functional>

class QDate;

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon commands of the feeding reports and of the report designer; each shows its
// window modally. `reportesCambiados` runs after the designer closes, which may have
// changed the user-defined reports the ribbon lists.
void registrarComandosReportes(Despachador& despachador, RegistroVentanas& ventanas,
                               const std::function<void()>& reportesCambiados);
// Opens the prescribed-against-real report on one day, compared by day.
void abrirPrescriptoRealDelDia(RegistroVentanas& ventanas, const QDate& dia);

}  // namespace forrax::shell
