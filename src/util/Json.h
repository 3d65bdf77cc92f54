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

// The error text of the last Leer_JSON: one line ending in CR LF per fault, or
// "Invalid JSON"; empty when the reading found no fault.
QString Errores_JSON();

}  // namespace forrax::util
