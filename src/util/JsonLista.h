#pragma once

#include <vector>

#include "util/JsonValor.h"

namespace forrax::util {

// A JSON array: values in reading order, numbered from 1.
class JsonLista {
public:
    int Count() const { return int(valores_.size()); }
    // The element at 1..Count; raises error 5 for any other index.
    const JsonValor& Item(int indice) const;
    void Add(JsonValor valor) { valores_.push_back(std::move(valor)); }

    std::vector<JsonValor>::const_iterator begin() const { return valores_.begin(); }
    std::vector<JsonValor>::const_iterator end() const { return valores_.end(); }

private:
    std::vector<JsonValor> valores_;
};

}  // namespace forrax::util
