#pragma once

#include <QPainter>

class QPrinter;

namespace forrax::print {

// One print job on a printer: the painter is active from construction. A job that
// is not finished with terminar() is discarded when the object goes (the printer
// aborts it and a file being written is removed), so that a failure never leaves a
// document open or half a file behind. A preview's pages are ended as drawn.
class ImpresionTrabajo {
public:
    // Raises error 482 when the printer cannot start the job.
    explicit ImpresionTrabajo(QPrinter& printer);
    ~ImpresionTrabajo();
    ImpresionTrabajo(const ImpresionTrabajo&) = delete;
    ImpresionTrabajo& operator=(const ImpresionTrabajo&) = delete;

    QPainter& painter() { return painter_; }
    // Ends the document: it goes to the printer (or is written to its file).
    void terminar();

private:
    QPrinter& printer_;
    QPainter painter_;
    bool terminado_ = false;
};

}  // namespace forrax::print
