#pragma once

#include <functional>

class QDate;

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon commands of the feeding reports and of the report designer; each shows its
// window modally. `reportesCambiados` runs after the designer closes, which may have
// changed the user-defined reports the ribbon lists. A user-defined report's command
// opens a new window of that report in the work area, its date range ending on the day
// `fechaDatos` gives.
void registrarComandosReportes(Despachador& despachador, RegistroVentanas& ventanas,
                               const std::function<void()>& reportesCambiados, const std::function<QDate()>& fechaDatos);
// Opens the prescribed-against-real report on one day, compared by day.
void abrirPrescriptoRealDelDia(RegistroVentanas& ventanas, const QDate& dia);

}  // namespace forrax::shell
