#include "shell/RegistroVentanas.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace forrax::shell {

QWidget* RegistroVentanas::ventanaPrincipal() const
{
    return area_ ? area_->window() : nullptr;
}

void RegistroVentanas::mostrarHija(QWidget* w)
{
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* s : area_->subWindowList())
        if (s->widget() == w)
            sub = s;
    if (!sub) {
        w->setParent(nullptr);
        sub = area_->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    sub->show();
    w->show();
    area_->setActiveSubWindow(sub);
}

}  // namespace forrax::shell
