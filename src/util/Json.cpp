#include "util/Json.h"

#include "util/JsonLector.h"

namespace forrax::util {

namespace {

// One error text for the program, kept until the next reading; per thread, so
// that a reading on another thread never mixes its lines into this one's.
thread_local QString erroresJson;

}  // namespace

JsonValor Leer_JSON(QStringView texto)
{
    erroresJson.clear();
    JsonLector lector(texto, erroresJson);
    return lector.leer();
}

QString Errores_JSON()
{
    return erroresJson;
}

}  // namespace forrax::util
