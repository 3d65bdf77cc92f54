#include "platform/print/ImpresionTrabajo.h"

#include <QFile>
#include <QPrinter>

#include "platform/base/AppError.h"
#include "platform/print/ImpresionHoja.h"

namespace forrax::print {

ImpresionTrabajo::ImpresionTrabajo(QPrinter& printer)
    : printer_(printer)
{
    if (!painter_.begin(&printer_))
        throw errorImpresora();
}

ImpresionTrabajo::~ImpresionTrabajo()
{
    if (terminado_)
        return;
    printer_.abort();
    painter_.end();
    // A file printer cannot take a document back once it has begun writing it.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        QFile::remove(printer_.outputFileName());
}

void ImpresionTrabajo::terminar()
{
    terminado_ = true;
    if (!painter_.end())
        throw errorImpresora();
}

}  // namespace forrax::print
