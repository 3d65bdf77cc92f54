#pragma once

class QDate;

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon commands of the feeding reports; each shows its window modally.
void registrarComandosReportes(Despachador& despachador, RegistroVentanas& ventanas);
// Opens the prescribed-against-real report on one day, compared by day.
void abrirPrescriptoRealDelDia(RegistroVentanas& ventanas, const QDate& dia);

}  // namespace forrax::shell
