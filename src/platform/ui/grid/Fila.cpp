/*
 * Routes a row's expansion and selection through its list while it has one, and keeps them as
 * plain flags on a row without an owner.
 */
#include "platform/ui/grid/Fila.h"

#include "platform/ui/grid/FilasGrilla.h"
#include "platform/ui/grid/Registro.h"

namespace forrax::ui {

QVector<Fila*> Fila::childRows() const
{
    QVector<Fila*> filas;
    filas.reserve(qsizetype(hijos_.size()));
    for (const auto& h : hijos_)
        filas.append(h.get());
    return filas;
}

bool Fila::hasChildren() const
{
    // Pending children count too, so the row can be expanded before they exist.
    return !hijos_.empty() || (registro_ && registro_->childrenPending());
}

void Fila::setExpanded(bool expanded)
{
    if (dueno_)
        dueno_->expandir(this, expanded);
    else
        expandida_ = expanded;
}

void Fila::setSelected(bool selected)
{
    if (dueno_)
        dueno_->seleccionar(this, selected);
    else
        seleccionada_ = selected;
}

}  // namespace forrax::ui
