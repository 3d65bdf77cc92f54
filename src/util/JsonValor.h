#pragma once

#include <cstddef>
#include <memory>
#include <variant>

#include <QString>

namespace forrax::util {

class JsonObjeto;
class JsonLista;

// One value of a JSON tree as the reader gives it. Objects and lists are shared,
// not copied, when a value is copied: a tree is read once and then only walked.
class JsonValor {
public:
    // Vacio is "no value" (a member the object lacks, a number cut off by the end
    // of the text); Nulo is JSON's null.
    enum class Tipo { Vacio, Nulo, Booleano, Numero, Texto, Objeto, Lista };

    JsonValor() = default;
    static JsonValor nulo();
    explicit JsonValor(bool valor) : valor_(valor) {}
    explicit JsonValor(double valor) : valor_(valor) {}
    explicit JsonValor(QString valor) : valor_(std::move(valor)) {}
    JsonValor(const char*) = delete;  // would otherwise become a boolean
    explicit JsonValor(JsonObjeto valor);
    explicit JsonValor(JsonLista valor);

    Tipo tipo() const { return Tipo(valor_.index()); }
    bool esVacio() const { return tipo() == Tipo::Vacio; }
    bool esNulo() const { return tipo() == Tipo::Nulo; }
    bool esObjeto() const { return tipo() == Tipo::Objeto; }
    bool esLista() const { return tipo() == Tipo::Lista; }

    // The plain values; false, 0 and "" for a value of another kind.
    bool booleano() const;
    double numero() const;
    QString texto() const;
    // The containers; an empty one for a value of another kind.
    const JsonObjeto& objeto() const;
    const JsonLista& lista() const;

    // Shorthands of the containers: a member by its exact name (the empty value
    // when the object lacks it), an element numbered from 1, and the count.
    const JsonValor& Item(const QString& clave) const;
    const JsonValor& Item(int indice) const;
    int Count() const;

private:
    std::variant<std::monostate, std::nullptr_t, bool, double, QString, std::shared_ptr<const JsonObjeto>,
                 std::shared_ptr<const JsonLista>>
        valor_;
};

}  // namespace forrax::util
