/*
 * Connects the ribbon to the stock windows. The three inflow commands share one window class and
 * differ only in the option button pressed after loading, while outflows have a window of their
 * own. The ledger reopens stored vouchers in either class through a callback. Each command that
 * can change stock notifies the caller once its window has closed; the projection does not.
 */
#include "shell/ComandosStock.h"

#include <QRadioButton>

#include "core/Globales.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"
#include "stock/FrmConStock.h"
#include "stock/FrmProyStk.h"
#include "stock/FrmStockIn.h"
#include "stock/FrmStockOut.h"

namespace forrax::shell {

namespace {

using stock::FrmStockIn;

// A new inflow voucher of the kind the option gives.
void ingreso(Despachador& d, RegistroVentanas& ventanas, const QString& clave, QRadioButton* FrmStockIn::*opcion,
             const std::function<void()>& stockCambiado)
{
    // The pointer to member names a button of a window that does not exist yet; it is resolved on
    // each new window when the command runs.
    d.porClave(clave, [&ventanas, opcion, stockCambiado](const Comando&) {
        ventanas.modal<FrmStockIn>([opcion](FrmStockIn& w) {
            // The option is pressed after loading, and with click() rather than setChecked(), so
            // that the button's clicked signal is emitted too.
            w.Form_Load();
            (w.*opcion)->click();
        });
        stockCambiado();
    });
}

// A stored voucher opened from the ledger in its own window, over the ledger.
template <typename W>
void modificarVale(QWidget* ventanaPadre, qint64 idMovimiento)
{
    W w(ventanaPadre);
    // The id is set before Form_Load so that it is already there when the window loads.
    w.Id_Movimiento = static_cast<qint32>(idMovimiento);
    w.Form_Load();
    w.exec();
}

}  // namespace

void registrarComandosStock(Despachador& d, RegistroVentanas& ventanas, const std::function<void()>& stockCambiado)
{
    ingreso(d, ventanas, QStringLiteral("compra"), &FrmStockIn::OptCompra, stockCambiado);
    ingreso(d, ventanas, QStringLiteral("recuento"), &FrmStockIn::OptRec, stockCambiado);
    ingreso(d, ventanas, QStringLiteral("produccion"), &FrmStockIn::OptProd, stockCambiado);
    d.porClave(QStringLiteral("merma"), [&ventanas, stockCambiado](const Comando&) {
        ventanas.modal<stock::FrmStockOut>([](stock::FrmStockOut& w) { w.Form_Load(); });
        stockCambiado();
    });
    d.porClave(QStringLiteral("consmov"), [&ventanas, stockCambiado](const Comando&) {
        ventanas.modal<stock::FrmConStock>([](stock::FrmConStock& w) {
            // The callback is stored in the ledger window it refers to, so the reference holds
            // while the ledger is open. The ledger becomes the voucher's parent.
            w.AbrirVale = [&w](qint64 id, bool entrada) {
                if (entrada)
                    modificarVale<FrmStockIn>(&w, id);
                else
                    modificarVale<stock::FrmStockOut>(&w, id);
            };
            w.Form_Load();
        });
        // One notification after the ledger closes covers all the vouchers edited from it.
        stockCambiado();
    });
    d.porClave(QStringLiteral("proy"), [&ventanas](const Comando&) {
        // Opened for the user: the start screen's alarm is not filled from it.
        core::globales().Alarma_Stock_Lista = 1;
        ventanas.modal<stock::FrmProyStk>([](stock::FrmProyStk& w) { w.Form_Load(); });
    });
}

}  // namespace forrax::shell
