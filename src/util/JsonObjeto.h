#pragma once

#include <utility>
#include <vector>

#include <QHash>
#include <QString>

#include "util/JsonValor.h"

namespace forrax::util {

// A JSON object: members in reading order, names compared exactly (Id and id are two).
class JsonObjeto {
public:
    using Miembro = std::pair<QString, JsonValor>;

    int Count() const { return int(miembros_.size()); }
    bool Exists(const QString& clave) const { return buscar(clave) >= 0; }
    // The member's value; the empty value when the object lacks it.
    const JsonValor& Item(const QString& clave) const;
    // Adds a member; false, and nothing added, when the name is already there.
    bool Add(QString clave, JsonValor valor);

    std::vector<Miembro>::const_iterator begin() const { return miembros_.begin(); }
    std::vector<Miembro>::const_iterator end() const { return miembros_.end(); }

private:
    int buscar(const QString& clave) const;

    std::vector<Miembro> miembros_;
    // Built once an object grows past a few dozen members, so that reading a
    // large object does not compare every name with every other.
    QHash<QString, int> indice_;
};

}  // namespace forrax::util
