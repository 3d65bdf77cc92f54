/*
 * Keeps members in a vector and finds them by name, with a linear scan up to 32 members and a hash
 * of name to position beyond that. Add refuses repeated names and appends at the end, so a stored
 * position stays valid.
 */
#include "util/JsonObjeto.h"

namespace forrax::util {

namespace {

// Rows of a reply have up to a few dozen members, found faster by comparing names than by hashing.
constexpr int kMiembrosSinIndice = 32;

}  // namespace

const JsonValor& JsonObjeto::Item(const QString& clave) const
{
    static const JsonValor vacio;
    const int i = buscar(clave);
    return i >= 0 ? miembros_[std::size_t(i)].second : vacio;
}

bool JsonObjeto::Add(QString clave, JsonValor valor)
{
    if (buscar(clave) >= 0)
        return false;
    const int posicion = Count();
    // The 33rd member builds the index: positions 0..31 go in first, then 32 below, before clave
    // is moved from.
    if (posicion == kMiembrosSinIndice) {
        indice_.reserve(2 * kMiembrosSinIndice);
        for (int i = 0; i < posicion; ++i)
            indice_.insert(miembros_[std::size_t(i)].first, i);
    }
    if (posicion >= kMiembrosSinIndice)
        indice_.insert(clave, posicion);
    miembros_.emplace_back(std::move(clave), std::move(valor));
    return true;
}

int JsonObjeto::buscar(const QString& clave) const
{
    if (miembros_.size() > std::size_t(kMiembrosSinIndice))
        return indice_.value(clave, -1);
    for (std::size_t i = 0; i < miembros_.size(); ++i) {
        if (miembros_[i].first == clave)
            return int(i);
    }
    return -1;
}

}  // namespace forrax::util
