/*
 * Creates the shared state on the first call and returns that same object afterwards.
 */
#include "core/Globales.h"

namespace forrax::core {

Globales& globales()
{
    static Globales instance;
    return instance;
}

}  // namespace forrax::core
