#pragma once

#include <functional>

#include <QPageLayout>

class QPrinter;
class QWidget;

namespace forrax::util {

// Shows the pages that `imprimir` draws on a printer in a print preview window,
// from which the user prints them. A failure of the drawing is told in the standard
// form of the window `parent` belongs to.
void mostrarVistaPrevia(QWidget* parent, QPageLayout::Orientation orientacion,
                        const std::function<void(QPrinter&)>& imprimir);

}  // namespace forrax::util
