#include "util/ImpresionVistaPrevia.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/base/AppError.h"
#include "platform/ui/WindowErrors.h"

namespace forrax::util {

void mostrarVistaPrevia(QWidget* parent, QPageLayout::Orientation orientacion,
                        const std::function<void(QPrinter&)>& imprimir)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(orientacion);
    QPrintPreviewDialog dialogo(&printer, parent);
    dialogo.setWindowTitle(QStringLiteral("Vista Previa"));
    QObject::connect(&dialogo, &QPrintPreviewDialog::paintRequested, &dialogo, [&imprimir, parent](QPrinter* destino) {
        try {
            imprimir(*destino);
        } catch (const AppError& e) {
            // The pages are drawn inside the preview's own painting, which no error may
            // cross: the window that asked for the preview tells it here.
            ui::WindowErrors(parent).show(e);
        }
    });
    dialogo.exec();
}

}  // namespace forrax::util
