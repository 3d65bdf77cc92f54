#include "schema/tablas/TablasProduccion.h"

#include "schema/tablas/Columnas.h"

namespace forrax::schema {

using namespace col;

void agregarTablasProduccion(std::vector<Tabla>& lista)
{
    // Read and written by position. `Actualizado` and `Proceso` say what the cloud
    // copy still lacks; `Id_Remoto` is empty until the first upload. An imported
    // export's name and last change are kept with its milking (`Archivo`,
    // `Fecha_Archivo`), so that a run stopped after storing it and before marking the
    // file read marks it then, instead of storing it twice.
    lista.push_back({QStringLiteral("Produccion_Lactea"),
                     {contador("Id"), fechaHora("Fecha"), texto("Usuario"), texto("Turno"), enteroLargo("Total_Cabezas"),
                      enteroLargo("Total_Litros"), siNo("Actualizado"), texto("Proceso"), enteroLargo("Id_Remoto"),
                      texto("Archivo").enPaso(67), fechaHora("Fecha_Archivo").enPaso(67)},
                     {QStringLiteral("Id")},
                     {indice("ix_produccion_lactea_fecha", {"Fecha"})},
                     {}, 58});

    // `Rodeo` is the herd's digit text; deleting a record deletes its lines.
    lista.push_back({QStringLiteral("Detalle_Produccion_Lactea"),
                     {enteroLargo("Id"), texto("Rodeo"), enteroLargo("Cabezas"), enteroLargo("Litros")},
                     {},
                     {indice("ix_detalle_produccion_lactea_id", {"Id"})},
                     {foranea({"Id"}, "Produccion_Lactea", {"Id"}, "Relation4")},
                     59});
}

}  // namespace forrax::schema
