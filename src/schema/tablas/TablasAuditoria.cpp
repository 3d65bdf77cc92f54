#include "schema/tablas/TablasAuditoria.h"

#include "schema/tablas/Columnas.h"

namespace forrax::schema {

using namespace col;

void agregarTablasAuditoria(std::vector<Tabla>& lista)
{
    // Append-only, and without a relation to the corrected rows: the history stays
    // when a load or unload is deleted. Values and the time of day are kept as text.
    lista.push_back({QStringLiteral("historial_modificaciones"),
                     {contador("Id"), texto("Tabla"), enteroLargo("Id_Tabla"), fechaHora("fecha"), texto("usuario"),
                      texto("descripcion"), texto("val_ant"), texto("val_act"), texto("hora")},
                     {QStringLiteral("Id")},
                     {indice("ix_historial_modificaciones_fila", {"Tabla", "Id_Tabla"})},
                     {}, 44});
}

}  // namespace forrax::schema
