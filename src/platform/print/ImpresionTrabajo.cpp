#include "platform/print/ImpresionTrabajo.h"

#include <QFile>
#include <QPaintEngine>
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
    // A print preview draws its pages as pictures: there is no job to take back there,
    // and aborting one leaves the preview's printer broken.
    if (printer_.paintEngine() && printer_.paintEngine()->type() != QPaintEngine::Picture)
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
