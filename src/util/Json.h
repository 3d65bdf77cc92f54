#pragma once

#include <QString>
#include <QStringView>

#include "util/JsonLista.h"
#include "util/JsonObjeto.h"
#include "util/JsonValor.h"

namespace forrax::util {

// Reads the JSON object or array that the text starts with (after white space
// and comments) and ignores whatever follows it. Raises nothing: a fault is
// recorded in the error text and the tree read up to it is returned. A text that
// starts with anything else gives the empty value and the error "Invalid JSON".
JsonValor Leer_JSON(QStringView texto);

// Follows a JSON text one character at a time and tells which characters stand outside
// its double-quoted strings, so that a bracket or a marker inside a value is not taken
// for the text's own. The state carries over between calls, for a text read in pieces.
class CadenasJson {
public:
    // True when `c` stands outside every string and is not one of the quotes.
    bool fuera(QChar c);
    // Whether the text read so far ends inside a string.
    bool dentro() const { return enCadena_; }

private:
    bool enCadena_ = false;
    bool escape_ = false;
};

// The error text of the last Leer_JSON: one line ending in CR LF per fault, or
// "Invalid JSON"; empty when the reading found no fault.
QString Errores_JSON();

}  // namespace forrax::util
