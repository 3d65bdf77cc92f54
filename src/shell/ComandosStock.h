#pragma once

#include <functional>

namespace forrax::shell {

class Despachador;
class RegistroVentanas;

// The ribbon commands of the feed stock: vouchers of purchases, productions and counts
// coming in and of counted losses going out, the stock ledger and the stock projection.
// `stockCambiado` runs after a window that may have changed the stock closes.
void registrarComandosStock(Despachador& despachador, RegistroVentanas& ventanas, const std::function<void()>& stockCambiado);

}  // namespace forrax::shell
