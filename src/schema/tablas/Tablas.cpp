#include "schema/tablas/Tablas.h"

#include "schema/tablas/TablasArranque.h"

namespace forrax::schema {

void agregarTablas(std::vector<Tabla>& lista)
{
    agregarTablasArranque(lista);
}

}  // namespace forrax::schema
