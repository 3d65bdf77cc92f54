/*
 * Keeps records in order, each knowing its list and its position in it. Insertions and removals
 * end by renumbering the records that moved, and records taken out pass through soltar(), which
 * cuts both ties.
 */
#include "platform/ui/grid/ListaRegistros.h"

#include <algorithm>

#include "platform/ui/grid/Registro.h"

namespace forrax::ui {

ListaRegistros::ListaRegistros(Registro* dueno) : dueno_(dueno) {}

ListaRegistros::~ListaRegistros()
{
    clear();
}

Registro* ListaRegistros::at(int i) const
{
    return i >= 0 && i < count() ? registros_[std::size_t(i)].get() : nullptr;
}

Registro* ListaRegistros::add()
{
    return insert(count());
}

Registro* ListaRegistros::insert(int posicion)
{
    // With 3 records, -2 becomes 0 and 9 becomes 3, which appends.
    posicion = std::clamp(posicion, 0, count());
    auto r = std::make_shared<Registro>();
    r->lista_ = this;
    registros_.insert(registros_.begin() + posicion, r);
    renumerarDesde(posicion);
    return r.get();
}

void ListaRegistros::removeAt(int posicion)
{
    if (posicion < 0 || posicion >= count())
        return;
    // This copy keeps the record alive after the erase, so soltar() can still write to it.
    const std::shared_ptr<Registro> r = registros_[std::size_t(posicion)];
    registros_.erase(registros_.begin() + posicion);
    soltar(*r);
    renumerarDesde(posicion);
}

void ListaRegistros::remove(Registro* registro)
{
    // A record already taken out has no list, so removing it twice does nothing.
    if (registro && registro->lista_ == this)
        removeAt(registro->indice_);
}

void ListaRegistros::removeIf(const std::function<bool(const Registro&)>& quitar)
{
    // Indexes stay as they were until the renumbering below, so `quitar` sees each record's
    // position from before the removal. It must not change this list meanwhile.
    std::erase_if(registros_, [&](const std::shared_ptr<Registro>& r) {
        if (!quitar(*r))
            return false;
        soltar(*r);
        return true;
    });
    renumerarDesde(0);
}

void ListaRegistros::clear()
{
    for (const auto& r : registros_)
        soltar(*r);
    registros_.clear();
}

// A record that outlives its list (held by a stale row) must not reach back into it.
void ListaRegistros::soltar(Registro& r)
{
    r.lista_ = nullptr;
    r.indice_ = -1;
}

void ListaRegistros::renumerarDesde(int posicion)
{
    for (int i = posicion; i < count(); ++i)
        registros_[std::size_t(i)]->indice_ = i;
}

}  // namespace forrax::ui
