#include "stock/FrmStockOut.h"

#include <QLabel>

#include "platform/base/Dialogs.h"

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

}  // namespace forrax::stock
