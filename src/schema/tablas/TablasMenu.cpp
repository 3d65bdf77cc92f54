#include "schema/tablas/TablasMenu.h"

#include "schema/tablas/Columnas.h"

namespace forrax::schema {

using namespace col;

void agregarTablasMenu(std::vector<Tabla>& lista)
{
    // Ids of tabs, entries and sub-entries are given by the program (highest + 1).
    lista.push_back({QStringLiteral("menue"),
                     {entero("id_menu"), texto("Descripción_Menue"), texto("clave")},
                     {QStringLiteral("id_menu")}, {}, {}, 0});

    // The ribbon reads positions 0, 1, 2, 4 and 6 and nothing reads the description at
    // 3; `submenu` is not 0 on an entry that holds sub-entries.
    lista.push_back({QStringLiteral("detalle_menue"),
                     {entero("menue"), entero("clave"), texto("nombre"), texto("descripcion"), entero("id_ico"),
                      entero("submenu"), texto("comando")},
                     {QStringLiteral("menue"), QStringLiteral("clave")}, {}, {}, 0});

    // Laid out as an entry, with the sub-entry's own id at position 5. Restrictions
    // name a sub-entry by the pair of its entry's `clave` and its id, so the id alone
    // is not taken as a key.
    lista.push_back({QStringLiteral("submenu"),
                     {entero("menue"), entero("clave"), texto("nombre"), texto("descripcion"), entero("id_ico"),
                      entero("id_submenu"), texto("comando")},
                     {},
                     {indice("ix_submenu_menue_clave", {"menue", "clave"})},
                     {}, 0});

    lista.push_back({QStringLiteral("DetallePerfil"),
                     {entero("Id_Tipo_Usuario"), entero("id_Detalle_menu"), entero("id_sub")},
                     {},
                     {indice("ix_detalleperfil_tipo", {"Id_Tipo_Usuario"})},
                     {}, 0});

    lista.push_back({QStringLiteral("notas"),
                     {contador("id"), fecha("fecha"), texto("nota")},
                     {QStringLiteral("id")},
                     {indice("ix_notas_fecha", {"fecha"})},
                     {}, 0});
}

}  // namespace forrax::schema
