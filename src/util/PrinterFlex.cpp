/*
 * Follows one table's NewPage signal and starts a sheet each time it fires.
 */
#include "util/PrinterFlex.h"

#include "platform/print/ImpresionHoja.h"

namespace forrax::util {

PrinterFlex::PrinterFlex(QObject* parent)
    : QObject(parent)
{
}

void PrinterFlex::setcTP(clsTablePrint* tabla)
{
    // Otherwise a replaced table would still start sheets, and one set twice would start two each
    // time.
    disconnect(conexion_);
    ctp_ = tabla;
    if (tabla)
        conexion_ = connect(tabla, &clsTablePrint::NewPage, this, &PrinterFlex::cTP_NewPage);
}

void PrinterFlex::cTP_NewPage(print::ImpresionHoja& objOutput, bool&, bool&, int)
{
    objOutput.NewPage();
}

}  // namespace forrax::util
