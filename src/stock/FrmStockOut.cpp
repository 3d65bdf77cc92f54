/*
 * Runs the outflow voucher window, where the kind is fixed and the extra work is a stock check
 * just before saving. CmdGrabar_Click in the base first asks for confirmation, then hands the
 * finished voucher to aceptarStock, which can still stop the save.
 */
#include "stock/FrmStockOut.h"

#include <QLabel>

#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "stock/ReglasVales.h"
#include "stock/Vales.h"

namespace forrax::stock {

FrmStockOut::FrmStockOut(QWidget* parent)
    : FrmVale(QStringLiteral("FrmStockOut"), QStringLiteral("Egreso de Stock por Recuento"),
              QStringLiteral("Descripcion de operacion de Egreso"), parent)
{
    Label6->setText(QStringLiteral("N° de Operacion:"));
}

// A repeated number was told when the number box was left; saving does not ask about it.
bool FrmStockOut::confirmarNuevo(const QString&)
{
    return dialogs().askYesNo(QStringLiteral("¿Desea guardar los datos?"), QStringLiteral("Grabar"));
}

bool FrmStockOut::aceptarStock(const Vale& vale)
{
    QVector<StockRestante> negativos;
    try {
        // Asked for edited vouchers as well as new ones. If the query fails the save is refused,
        // because the resulting stock is unknown.
        negativos = stockNegativoTrasEgreso(core::conexion(), vale);
    } catch (const AppError& e) {
        ui::WindowErrors(this).show(e, QStringLiteral("CmdGrabar_Click"));
        return false;
    }
    // With no feed below zero the question is skipped and the save goes on.
    return negativos.isEmpty() || dialogs().askYesNo(preguntaStockNegativo(negativos), QStringLiteral("Stock insuficiente"));
}

}  // namespace forrax::stock
