/*
 * Reads a JSON value as the kind the caller asks for, falling back to a neutral value when the
 * variant holds another. Item and Count work through the container getters.
 */
#include "util/JsonValor.h"

#include "util/JsonLista.h"
#include "util/JsonObjeto.h"

namespace forrax::util {

namespace {

// Static, since objeto() returns a reference that must outlive the call.
const JsonObjeto& objetoVacio()
{
    static const JsonObjeto vacio;
    return vacio;
}

const JsonLista& listaVacia()
{
    static const JsonLista vacia;
    return vacia;
}

}  // namespace

JsonValor JsonValor::nulo()
{
    JsonValor v;
    // This is the variant's alternative 1, which tipo() casts to Nulo; Tipo and the alternatives
    // must keep the same order.
    v.valor_ = nullptr;
    return v;
}

JsonValor::JsonValor(JsonObjeto valor)
    : valor_(std::make_shared<const JsonObjeto>(std::move(valor)))
{
}

JsonValor::JsonValor(JsonLista valor)
    : valor_(std::make_shared<const JsonLista>(std::move(valor)))
{
}

bool JsonValor::booleano() const
{
    const bool* b = std::get_if<bool>(&valor_);
    return b && *b;
}

double JsonValor::numero() const
{
    const double* n = std::get_if<double>(&valor_);
    return n ? *n : 0.0;
}

QString JsonValor::texto() const
{
    const QString* t = std::get_if<QString>(&valor_);
    return t ? *t : QString();
}

const JsonObjeto& JsonValor::objeto() const
{
    const auto* o = std::get_if<std::shared_ptr<const JsonObjeto>>(&valor_);
    return o ? **o : objetoVacio();
}

const JsonLista& JsonValor::lista() const
{
    const auto* l = std::get_if<std::shared_ptr<const JsonLista>>(&valor_);
    return l ? **l : listaVacia();
}

const JsonValor& JsonValor::Item(const QString& clave) const
{
    return objeto().Item(clave);
}

const JsonValor& JsonValor::Item(int indice) const
{
    // On a value that is not a list, the empty list raises error 5 for every index.
    return lista().Item(indice);
}

int JsonValor::Count() const
{
    if (esObjeto())
        return objeto().Count();
    return lista().Count();
}

}  // namespace forrax::util
