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

bool CadenasJson::fuera(QChar c)
{
    if (enCadena_) {
        if (escape_)
            escape_ = false;
        else if (c == u'\\')
            escape_ = true;
        else if (c == u'"')
            enCadena_ = false;
        return false;
    }
    if (c == u'"') {
        enCadena_ = true;
        return false;
    }
    return true;
}

QString Errores_JSON()
{
    return erroresJson;
}

}  // namespace forrax::util
