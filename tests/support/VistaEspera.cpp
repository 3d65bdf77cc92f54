/*
 * A timer with interval zero calls mirar() on each pass of the event loop, and the findings gather
 * in public members.
 */
#include "support/VistaEspera.h"

#include <QLabel>

#include "util/frmBack.h"

namespace forrax::test {

VistaEspera::VistaEspera()
{
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &VistaEspera::mirar);
    timer_.start();
}

void VistaEspera::mirar()
{
    // cargada() comes first, so instancia() is not called while no window is loaded.
    if (!util::frmBack::cargada() || !util::frmBack::instancia().isVisible())
        return;
    const util::frmBack& ventana = util::frmBack::instancia();
    siempreArriba = siempreArriba && ventana.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    // Only the last message is compared: A, A, B, A is kept as A, B, A.
    if (mensajes.isEmpty() || mensajes.last() != ventana.Lbl->text())
        mensajes << ventana.Lbl->text();
}

}  // namespace forrax::test
