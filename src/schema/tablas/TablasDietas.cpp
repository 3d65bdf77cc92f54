#include "schema/tablas/TablasDietas.h"

#include "schema/tablas/Columnas.h"

namespace forrax::schema {

using namespace col;

void agregarTablasDietas(std::vector<Tabla>& lista)
{
    // Saved and copied into the history by position. `nominal` is a whole percentage,
    // as the history keeps it.
    lista.push_back({QStringLiteral("dietas"),
                     {contador("id_dieta"), texto("descripcion"), fecha("fecha"), siNo("ms"), enteroLargo("nominal"),
                      entero("delpro").enPaso(16).rellenar(QStringLiteral("0"))},
                     {QStringLiteral("id_dieta")}, {}, {}, 0});

    // A save deletes and appends all lines of the ration, so they carry no key.
    lista.push_back({QStringLiteral("detalle_dieta"),
                     {enteroLargo("id_dieta"), enteroLargo("id_alim"), doble("cantidad"), doble("porc"),
                      entero("orden"), doble("ctc"), doble("ptc"),
                      entero("no_modif").enPaso(15).rellenar(QStringLiteral("0"))},
                     {},
                     {indice("ix_detalle_dieta_id_dieta", {"id_dieta"}),
                      indice("ix_detalle_dieta_id_alim", {"id_alim"})},
                     {}, 0});

    lista.push_back({QStringLiteral("H_dietas"),
                     {contador("Id"), enteroLargo("Id_Dieta"), texto("Descripcion"), fechaHora("Fecha"), siNo("Ms"),
                      enteroLargo("Nominal")},
                     {QStringLiteral("Id")},
                     {indice("ix_h_dietas_fecha", {"Fecha"})},
                     {}, 17});

    // The purge of old versions relies on the lines going with their version.
    lista.push_back({QStringLiteral("Detalle_H_dieta"),
                     {enteroLargo("ID"), enteroLargo("Id_Dieta"), texto("DesAli"), enteroLargo("Id_Alim"),
                      doble("Cantidad"), doble("Porc"), entero("orden"), doble("CTC"), doble("PTC")},
                     {},
                     {indice("ix_detalle_h_dieta_id", {"ID"})},
                     {foranea({"ID"}, "H_dietas", {"Id"})},
                     18});
}

}  // namespace forrax::schema
