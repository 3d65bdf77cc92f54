#include "util/ImpresionVistaPrevia.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"

namespace forrax::util {

void mostrarVistaPrevia(QWidget* parent, QPageLayout::Orientation orientacion,
                        const std::function<void(QPrinter&)>& imprimir)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(orientacion);
    QPrintPreviewDialog dialogo(&printer, parent);
    dialogo.setWindowTitle(QStringLiteral("Vista Previa"));
    QObject::connect(&dialogo, &QPrintPreviewDialog::paintRequested, &dialogo, [&imprimir](QPrinter* destino) {
        try {
            imprimir(*destino);
        } catch (const AppError& e) {
            dialogs().critical(e.description(), QStringLiteral("Error"));
        }
    });
    dialogo.exec();
}

}  // namespace forrax::util
