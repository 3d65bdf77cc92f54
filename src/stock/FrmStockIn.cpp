/*
 * Runs the inflow voucher window on top of FrmVale by answering its questions about kind,
 * confirmation and pricing. The kind lives only in the three radio buttons: the base asks clase()
 * whenever it needs it, and a click on a button relabels and refills the number box. Loading a
 * stored voucher goes through the same click, so both paths leave the header in the same state.
 */
#include "stock/FrmStockIn.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "core/Globales.h"
#include "platform/base/Dialogs.h"

namespace forrax::stock {

FrmStockIn::FrmStockIn(QWidget* parent)
    : FrmVale(QStringLiteral("FrmStockIn"), QStringLiteral("Ingreso de Stock"),
              QStringLiteral("Descripcion de operacion de Ingreso"), parent)
{
    OptCompra = new QRadioButton(QStringLiteral("Compra"), CmdCan);
    OptRec = new QRadioButton(QStringLiteral("Recuento"), CmdCan);
    OptProd = new QRadioButton(QStringLiteral("Produccion"), CmdCan);
    auto* opciones = new QHBoxLayout;
    for (QRadioButton* o : {OptCompra, OptRec, OptProd}) {
        opciones->addWidget(o);
        // Bound to clicked, not toggled, so checking a button from code has no effect on the
        // number box unless click() is used, as mostrarClase does.
        connect(o, &QRadioButton::clicked, this, &FrmStockIn::Opcion_Click);
    }
    opciones->addStretch();
    // Fills row 0 of the header grid, which the base constructor leaves empty.
    cabecera()->addLayout(opciones, 0, 0, 1, 4);
    Label6->setText(QStringLiteral("Remito N°:"));
}

ClaseVale FrmStockIn::clase() const
{
    if (OptCompra->isChecked())
        return ClaseVale::Compra;
    if (OptProd->isChecked())
        return ClaseVale::Produccion;
    // Also the answer while no button is checked.
    return ClaseVale::Recuento;
}

void FrmStockIn::Opcion_Click()
{
    Label6->setText(OptCompra->isChecked() ? QStringLiteral("Remito N°:") : QStringLiteral("N de Operacion:"));
    mostrarNumero();
}

void FrmStockIn::mostrarClase(ClaseVale c)
{
    (c == ClaseVale::Compra ? OptCompra : c == ClaseVale::Produccion ? OptProd : OptRec)->click();
}

bool FrmStockIn::confirmarNuevo(const QString& numero)
{
    if (numeroRepetido(core::conexion(), numero, clase())) {
        if (dialogs().message(QStringLiteral("recuerde que si continua duplicar este numero, ¿Desea guardar los "
                                             "datos de todo modos?"),
                              QStringLiteral("Grabar"), MsgIcon::Warning, MsgButtons::YesNo) != MsgResult::Yes)
            return false;
        // Must happen before the base builds the Vale, since vale() compares the box with the
        // proposal that this empties.
        conservarNumero();
        return true;
    }
    return dialogs().askYesNo(QStringLiteral("¿Desea guardar los datos?"), QStringLiteral("Grabar"));
}

bool FrmStockIn::usarFifo() const { return core::globales().empresa.Usar_FIFO; }

}  // namespace forrax::stock
