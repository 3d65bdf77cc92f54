#include "schema/tablas/TablasViajes.h"

#include "schema/tablas/Columnas.h"

namespace forrax::schema {

using namespace col;

void agregarTablasViajes(std::vector<Tabla>& lista)
{
    // Written by position. `turno` holds the shift's name; `hora` the start time to the minute.
    lista.push_back({QStringLiteral("viajes"),
                     {contador("id"), texto("descripcion"), fecha("fecha"), hora("hora"), texto("turno"),
                      enteroLargo("receta"), entero("orden"), enteroLargo("escenario"), siNo("libre").enPaso(14)},
                     {QStringLiteral("id")},
                     {indice("ix_viajes_receta", {"receta"})},
                     {}, 0});

    // The children are replaced as a whole and never outlive their trip.
    // `id_corral` holds the herd's id, not a pen's.
    lista.push_back({QStringLiteral("viajes_descarga"),
                     {enteroLargo("id_via"), texto("id_corral"), doble("porc"), entero("orden"),
                      siNo("agrupa").enPaso(13)},
                     {},
                     {indice("ix_viajes_descarga_id_via", {"id_via"}),
                      indice("ix_viajes_descarga_id_corral", {"id_corral"})},
                     {foranea({"id_via"}, "viajes", {"id"})},
                     0});

    lista.push_back({QStringLiteral("viajes_sobrantes"),
                     {enteroLargo("id_viaje"), enteroLargo("id_sob"), doble("porc")},
                     {},
                     {indice("ix_viajes_sobrantes_id_viaje", {"id_viaje"})},
                     {foranea({"id_viaje"}, "viajes", {"id"})},
                     0});

    lista.push_back({QStringLiteral("viajes_operarios"),
                     {enteroLargo("id_viaje"), enteroLargo("id_ope")},
                     {},
                     {indice("ix_viajes_operarios_id_viaje", {"id_viaje"})},
                     {foranea({"id_viaje"}, "viajes", {"id"})},
                     0});
}

}  // namespace forrax::schema
