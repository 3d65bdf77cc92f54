/*
 * Numbers list elements from 1: with three values, 1..3 reach slots 0..2, and 0 or 4 throw.
 */
#include "util/JsonLista.h"

#include "platform/base/AppError.h"

namespace forrax::util {

const JsonValor& JsonLista::Item(int indice) const
{
    if (indice < 1 || indice > Count())
        throw AppError(5, QStringLiteral("Llamada a procedimiento o argumento no válidos"));
    return valores_[std::size_t(indice - 1)];
}

}  // namespace forrax::util
