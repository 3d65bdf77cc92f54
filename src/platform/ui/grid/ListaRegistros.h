#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace forrax::ui {

class Registro;

// An ordered list of records: the grid's top-level records, its summary records, or
// a record's children. A removed record lives on while a displayed row still holds
// it, with index -1.
class ListaRegistros {
public:
    explicit ListaRegistros(Registro* dueno = nullptr);
    ~ListaRegistros();
    ListaRegistros(const ListaRegistros&) = delete;
    ListaRegistros& operator=(const ListaRegistros&) = delete;

    int count() const { return int(registros_.size()); }
    Registro* at(int i) const;  // none out of range
    const std::vector<std::shared_ptr<Registro>>& todos() const { return registros_; }

    Registro* add();
    Registro* insert(int posicion);  // past the end appends
    void reserve(int cuantos) { registros_.reserve(std::size_t(cuantos)); }
    void removeAt(int posicion);     // out of range does nothing
    void remove(Registro* registro);
    // Takes out every record that `quitar` picks, in one go.
    void removeIf(const std::function<bool(const Registro&)>& quitar);
    void clear();

    Registro* dueno() const { return dueno_; }

private:
    void soltar(Registro& r);
    void renumerarDesde(int posicion);

    Registro* dueno_;
    std::vector<std::shared_ptr<Registro>> registros_;
};

}  // namespace forrax::ui
