/*
 * Keeps a record's items in index order, makes its child list on first request, and reaches its
 * parent and its own removal through the list that holds it.
 */
#include "platform/ui/grid/Registro.h"

#include "platform/ui/grid/ListaRegistros.h"

namespace forrax::ui {

Registro::Registro() = default;

// Defined here, where ListaRegistros is complete, as destroying hijos_ requires.
Registro::~Registro() = default;

Registro* Registro::parent() const
{
    return lista_ ? lista_->dueno() : nullptr;
}

Item* Registro::item(int i) const
{
    return i >= 0 && i < itemCount() ? items_[std::size_t(i)].get() : nullptr;
}

Item* Registro::addItem(const QVariant& value)
{
    // The count before the push is the new index: with two items, the third gets 2.
    items_.push_back(std::make_unique<Item>(this, itemCount(), value));
    return items_.back().get();
}

void Registro::addItems(const QVector<QVariant>& values)
{
    items_.reserve(items_.size() + std::size_t(values.size()));
    for (const QVariant& v : values)
        addItem(v);
}

ListaRegistros& Registro::children()
{
    if (!hijos_)
        hijos_ = std::make_unique<ListaRegistros>(this);
    return *hijos_;
}

void Registro::remove()
{
    if (lista_)
        lista_->removeAt(indice_);
}

}  // namespace forrax::ui
