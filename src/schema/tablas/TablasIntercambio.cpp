#include "schema/tablas/TablasIntercambio.h"

#include "schema/tablas/Columnas.h"

namespace forrax::schema {

using namespace col;

namespace {

// The purge deletes prescriptions by date only; every snapshot row must go with its
// prescription.
ClaveForanea dePrescripcion(const char* columna, const char* nombre = "")
{
    return foranea({columna}, "prescripcion", {"id"}, nombre);
}

void agregarPrescripcion(std::vector<Tabla>& lista)
{
    lista.push_back({QStringLiteral("prescripcion"),
                     {contador("id"), fecha("fecha"), hora("hora"), doble("precio_leche")},
                     {QStringLiteral("id")},
                     {indice("ix_prescripcion_fecha", {"fecha"})},
                     {}, 0});

    // (id_prescripcion, id_viaje) names one planned trip of a snapshot; the four
    // tables after this one hang from that pair.
    lista.push_back({QStringLiteral("prescripcion_viajes"),
                     {enteroLargo("id_prescripcion"), enteroLargo("id_viaje"), texto("descripcion"), fecha("fecha"),
                      texto("hora"), texto("turno"), enteroLargo("receta"), texto("escenario"),
                      enteroLargo("id_escenario"), doble("kilos"),
                      doble("ms_receta").enPaso(25).rellenar(QStringLiteral("100"))},
                     {},
                     {indice("ix_prescripcion_viajes_viaje", {"id_prescripcion", "id_viaje"})},
                     {dePrescripcion("id_prescripcion")},
                     0});

    lista.push_back({QStringLiteral("prescripcion_detalle_alimentos"),
                     {enteroLargo("id_prescripcion"), enteroLargo("id_viaje"), enteroLargo("id_alimento"),
                      texto("alimento"), doble("porc"), doble("kilos")},
                     {},
                     {indice("ix_prescripcion_detalle_alimentos_viaje", {"id_prescripcion", "id_viaje"})},
                     {dePrescripcion("id_prescripcion")},
                     0});

    lista.push_back({QStringLiteral("prescripcion_sobrantes"),
                     {enteroLargo("id_prescripcion"), enteroLargo("id_viaje"), enteroLargo("id_sobrante"),
                      texto("nom_sobrante"), doble("porc")},
                     {},
                     {indice("ix_prescripcion_sobrantes_viaje", {"id_prescripcion", "id_viaje"})},
                     {dePrescripcion("id_prescripcion")},
                     0});

    // `id_corral` holds the herd's id, not a pen's.
    lista.push_back({QStringLiteral("prescripcion_descarga"),
                     {enteroLargo("id_prescripcion"), enteroLargo("id_viaje"), texto("id_corral"),
                      texto("nom_corral"), doble("porc"), doble("kilos")},
                     {},
                     {indice("ix_prescripcion_descarga_viaje", {"id_prescripcion", "id_viaje"})},
                     {dePrescripcion("id_prescripcion")},
                     0});

    lista.push_back({QStringLiteral("prescripcion_operarios"),
                     {enteroLargo("id_prescripcion"), enteroLargo("id_viaje"), enteroLargo("id_ope"),
                      texto("nom_ope")},
                     {},
                     {indice("ix_prescripcion_operarios_viaje", {"id_prescripcion", "id_viaje"})},
                     {dePrescripcion("id_prescripcion")},
                     0});

    lista.push_back({QStringLiteral("prescripcion_detalle_concentrado"),
                     {enteroLargo("id_prescripcion"), enteroLargo("id_con"), enteroLargo("id_ali"), moneda("prop"),
                      entero("orden")},
                     {},
                     {indice("ix_prescripcion_detalle_concentrado_con", {"id_prescripcion", "id_con"})},
                     {dePrescripcion("id_prescripcion", "Relation3")},
                     19});

    // `ms` is copied from the catalogue unchanged: a fraction of the as-fed weight.
    lista.push_back({QStringLiteral("prescripcion_alimentos"),
                     {enteroLargo("id_prescripcion"), enteroLargo("id_alim"), texto("nombre"), texto("tipo"),
                      doble("precio"), doble("ms")},
                     {},
                     {indice("ix_prescripcion_alimentos_alim", {"id_prescripcion", "id_alim"})},
                     {dePrescripcion("id_prescripcion")},
                     0});

    // Columns 1 to 10 are the first ten columns of `rodeos`.
    lista.push_back({QStringLiteral("Prescripcion_Rodeos"),
                     {enteroLargo("Id_Prescripcion"), texto("Id"), entero("Id_Cat"), texto("Descripcion"),
                      siNo("produce"), texto("consumo"), siNo("entrega"), enteroLargo("cabezas"),
                      enteroLargo("produccion"), entero("actividad"), entero("corral")},
                     {},
                     {indice("ix_prescripcion_rodeos_id", {"Id_Prescripcion", "Id"})},
                     {dePrescripcion("Id_Prescripcion", "Relation5")},
                     20});

    lista.push_back({QStringLiteral("Prescripcion_lectura_Comederos"),
                     {enteroLargo("Id_Prescripcion"), texto("Id_Rod"), entero("Id_Esc"), doble("Kgcab"), doble("Porc"),
                      doble("Lectura")},
                     {},
                     {indice("ix_prescripcion_lectura_comederos_rod", {"Id_Prescripcion", "Id_Rod"})},
                     {dePrescripcion("Id_Prescripcion", "Relation6")},
                     21});
}

// Several writers append rows by position and several readers read by position:
// later columns only ever go at the end. Loads and unloads are tied to their trip
// by the writers and the deleting code, not by a relation.
void agregarLecturas(std::vector<Tabla>& lista)
{
    // Trips made on the desktop take negative ids; a trip id is stored once.
    lista.push_back({QStringLiteral("lectura_viajes"),
                     {enteroLargo("id"), enteroLargo("turno"), enteroLargo("id_receta"), texto("des_receta"),
                      fecha("fecha"), doble("cab_tot"), doble("kg_tot_sug"), doble("kg_tot_real"),
                      enteroLargo("id_prg"), enteroLargo("id_pres"), moneda("Kg_Tot_Pres").enPaso(27)},
                     {QStringLiteral("id")},
                     {indice("ix_lectura_viajes_fecha", {"fecha"}),
                      indice("ix_lectura_viajes_fecha_pres", {"fecha", "id_pres", "id_prg"}).enPaso(kPasoIndicesInformes)},
                     {}, 0});

    // Position 3 has no role in the exchange; outflows and automatic trips keep the
    // feed's share of the load there. The index by feed carries the trip and the
    // kilograms, so that the stock of every feed sums from the index alone.
    lista.push_back({QStringLiteral("lectura_carga"),
                     {enteroLargo("id_viaje"), enteroLargo("id_alim"), texto("descripcion"), doble("reservado"),
                      doble("kg_sug"), doble("kg_real"), hora("hora"), enteroLargo("operario"), texto("id_tablet"),
                      texto("nom_tablet"), moneda("Kg_Prescriptos").enPaso(28), contador("id_mod").enPaso(30),
                      texto("estado").enPaso(31)},
                     {QStringLiteral("id_mod")},
                     {indice("ix_lectura_carga_id_viaje", {"id_viaje"}),
                      indice("ix_lectura_carga_id_alim", {"id_alim", "id_viaje", "kg_real"}),
                      indice("ix_lectura_carga_operario", {"operario"}).enPaso(kPasoIndicesInformes)},
                     {}, 0});

    // `id_rodeo` is the herd's id as a number; readers convert the herds' digit text.
    lista.push_back({QStringLiteral("lectura_descarga"),
                     {enteroLargo("id_viaje"), enteroLargo("id_rodeo"), texto("descripcion"), doble("cabezas"),
                      enteroLargo("categoria"), enteroLargo("actividad"), enteroLargo("corral"), doble("kg_sug"),
                      doble("kg_real"), hora("hora"), enteroLargo("operario"), texto("id_tablet"),
                      texto("nom_tablet"), memo("gps").enPaso(26), moneda("Kg_Prescriptos").enPaso(29),
                      contador("id_mod").enPaso(32), texto("estado").enPaso(33)},
                     {QStringLiteral("id_mod")},
                     {indice("ix_lectura_descarga_id_viaje", {"id_viaje"})},
                     {}, 0});

    // Deleting a load deletes its components.
    lista.push_back({QStringLiteral("lectura_carga_detalle_conc"),
                     {enteroLargo("Id_Mod"), enteroLargo("Id_Viaje"), enteroLargo("Id_conc"), enteroLargo("id_alim"),
                      texto("Nom_Alim"), moneda("porc"), enteroLargo("kg_sug"), enteroLargo("kg_real")},
                     {},
                     {indice("ix_lectura_carga_detalle_conc_id_mod", {"Id_Mod"})},
                     {foranea({"Id_Mod"}, "lectura_carga", {"id_mod"}, "Relation12")},
                     34});
}

// The templates of automatic feed outflows have the columns of the trip-reading
// tables as they stood when the templates came in, so that the booking copies them
// by position: the trip's id becomes the template's own key, and the template
// remembers the last day it was booked for.
void agregarAutomaticos(std::vector<Tabla>& lista)
{
    lista.push_back({QStringLiteral("Viajes_Automaticos"),
                     {contador("Id"), enteroLargo("turno"), enteroLargo("id_receta"), texto("des_receta"),
                      fecha("fecha"), doble("cab_tot"), doble("kg_tot_sug"), doble("kg_tot_real"),
                      enteroLargo("id_prg"), enteroLargo("id_pres"), moneda("Kg_Tot_Pres"),
                      fechaHora("Actualizado").enPaso(38)},
                     {QStringLiteral("Id")}, {}, {}, 36});

    // Position 3 holds the feed's share of the load in percent.
    lista.push_back({QStringLiteral("Cargas_Automaticos"),
                     {enteroLargo("id_viaje"), enteroLargo("id_alim"), texto("descripcion"), doble("reservado"),
                      doble("kg_sug"), doble("kg_real"), hora("hora"), enteroLargo("operario"), texto("id_tablet"),
                      texto("nom_tablet"), moneda("Kg_Prescriptos"), contador("id_mod"), texto("estado")},
                     {QStringLiteral("id_mod")},
                     {indice("ix_cargas_automaticos_id_viaje", {"id_viaje"})},
                     {foranea({"id_viaje"}, "Viajes_Automaticos", {"Id"}, "Relation15")},
                     39});

    // `kg_sug` holds kilograms per head: the booking multiplies it by the herd's heads.
    lista.push_back({QStringLiteral("Descargas_Automaticos"),
                     {enteroLargo("id_viaje"), enteroLargo("id_rodeo"), texto("descripcion"), doble("cabezas"),
                      enteroLargo("categoria"), enteroLargo("actividad"), enteroLargo("corral"), doble("kg_sug"),
                      doble("kg_real"), hora("hora"), enteroLargo("operario"), texto("id_tablet"),
                      texto("nom_tablet"), memo("gps"), moneda("Kg_Prescriptos"), contador("id_mod"),
                      texto("estado")},
                     {QStringLiteral("id_mod")},
                     {indice("ix_descargas_automaticos_id_viaje", {"id_viaje"})},
                     {foranea({"id_viaje"}, "Viajes_Automaticos", {"Id"}, "Relation16")},
                     41});
}

}  // namespace

void agregarTablasIntercambio(std::vector<Tabla>& lista)
{
    agregarPrescripcion(lista);
    agregarLecturas(lista);

    // The mixer wagons known to the tablets. Calibration, known weight and tare are
    // kept as typed.
    lista.push_back({QStringLiteral("Mixers"),
                     {contador("Id"), texto("dir_caja"), texto("nombre"), texto("calibracion"), texto("peso_con"),
                      texto("tara")},
                     {QStringLiteral("Id")}, {}, {}, 43});

    agregarAutomaticos(lista);

    // One row per day on which a workstation took on the booking of the automatic
    // trips: the key lets only one workstation have each day.
    lista.push_back({QStringLiteral("Importaciones_Automaticas"),
                     {fecha("Fecha"), texto("Puesto"), fechaHora("Momento")},
                     {QStringLiteral("Fecha")}, {}, {}, 65});
}

}  // namespace forrax::schema
