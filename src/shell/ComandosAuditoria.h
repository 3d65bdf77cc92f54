#pragma once

#include <functional>

class QDate;

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon command of the trip audit. `stockCambiado` runs after the window closes:
// the audit may change the recorded trips whose loads the stock counts.
// A day's trips in an audit window of its own, modal over whatever window is in front.
void abrirDiaDeAuditoria(const QDate& dia);

void registrarComandosAuditoria(Despachador& despachador, RegistroVentanas& ventanas,
                                const std::function<void()>& stockCambiado = {});

}  // namespace forrax::shell
