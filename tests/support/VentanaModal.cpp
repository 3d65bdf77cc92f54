#include "support/VentanaModal.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace forrax::test {

QString ventanaModal(const std::function<void()>& accion)
{
    QString abierta;
    QTimer::singleShot(0, [&] {
        if (QWidget* ventana = QApplication::activeModalWidget()) {
            abierta = QString::fromLatin1(ventana->metaObject()->className());
            ventana->close();
        }
    });
    accion();
    QCoreApplication::processEvents();  // the look is taken now when no window waited for it
    return abierta;
}

}  // namespace forrax::test
