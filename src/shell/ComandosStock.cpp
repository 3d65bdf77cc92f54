#include "shell/ComandosStock.h"

#include <QRadioButton>

#include "core/Globales.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"
#include "stock/FrmStockIn.h"
#include "stock/FrmStockOut.h"

namespace forrax::shell {

namespace {

using stock::FrmStockIn;

// A new inflow voucher of the kind the option gives.
void ingreso(Despachador& d, RegistroVentanas& ventanas, const QString& clave, QRadioButton* FrmStockIn::*opcion)
{
    d.porClave(clave, [&ventanas, opcion](const Comando&) {
        ventanas.modal<FrmStockIn>([opcion](FrmStockIn& w) {
            w.Form_Load();
            (w.*opcion)->click();
        });
        core::globales().Alarma_Stock_Lista = 0;  // the stock changed: the alarm is worked out again
    });
}

}  // namespace

void registrarComandosStock(Despachador& d, RegistroVentanas& ventanas)
{
    ingreso(d, ventanas, QStringLiteral("compra"), &FrmStockIn::OptCompra);
    ingreso(d, ventanas, QStringLiteral("recuento"), &FrmStockIn::OptRec);
    ingreso(d, ventanas, QStringLiteral("produccion"), &FrmStockIn::OptProd);
    d.porClave(QStringLiteral("merma"), [&ventanas](const Comando&) {
        ventanas.modal<stock::FrmStockOut>([](stock::FrmStockOut& w) { w.Form_Load(); });
        core::globales().Alarma_Stock_Lista = 0;
    });
}

}  // namespace forrax::shell
