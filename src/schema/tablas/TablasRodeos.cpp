#include "schema/tablas/TablasRodeos.h"

#include "schema/tablas/Columnas.h"

namespace forrax::schema {

using namespace col;

void agregarTablasRodeos(std::vector<Tabla>& lista)
{
    // Trips keep the shift's name, not its id.
    lista.push_back({QStringLiteral("turnos"),
                     {contador("id"), texto("descripcion")},
                     {QStringLiteral("id")}, {}, {}, 0});

    // Charts and leftover pricing read scenario 1.
    lista.push_back({QStringLiteral("escenarios"),
                     {contador("id"), texto("descripcion")},
                     {QStringLiteral("id")}, {}, {}, 0});

    lista.push_back({QStringLiteral("actividad"),
                     {contador("id"), texto("descripcion")},
                     {QStringLiteral("id")}, {}, {}, 0});

    lista.push_back({QStringLiteral("categorias_hacienda"),
                     {contador("id_cat"), texto("categoria"), doble("ganancia_diaria")},
                     {QStringLiteral("id_cat")}, {}, {}, 0});

    lista.push_back({QStringLiteral("corral"),
                     {contador("id_corral"), texto("descripcion"), entero("id_actividad")},
                     {QStringLiteral("id_corral")}, {}, {}, 0});

    // The herd id is digit text, sorted numerically by the readers. The first ten
    // columns are copied by position into each prescription's herd snapshot.
    lista.push_back({QStringLiteral("rodeos"),
                     {texto("id"), entero("id_cat"), texto("descripcion"), siNo("produce_leche"), texto("consumo"),
                      siNo("entrega"), enteroLargo("cabezas"), enteroLargo("produccion"), entero("actividad"),
                      entero("corral"), enteroLargo("prioridad").enPaso(11)},
                     {QStringLiteral("id")}, {}, {}, 0});

    // One row per herd and scenario, kept so by the herd window.
    lista.push_back({QStringLiteral("lectura_comederos"),
                     {texto("id_cor"), entero("escenario"), doble("kgcab"), doble("porc")},
                     {},
                     {indice("ix_lectura_comederos_id_cor", {"id_cor", "escenario"})},
                     {}, 0});

    lista.push_back({QStringLiteral("sobrantes_x_rodeos"),
                     {enteroLargo("id_sobrante"), texto("id_rodeo")},
                     {},
                     {indice("ix_sobrantes_x_rodeos_id_sobrante", {"id_sobrante"})},
                     {}, 0});
}

}  // namespace forrax::schema
