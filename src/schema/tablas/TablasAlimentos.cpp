#include "schema/tablas/TablasAlimentos.h"

#include "schema/tablas/Columnas.h"

namespace forrax::schema {

using namespace col;

void agregarTablasAlimentos(std::vector<Tabla>& lista)
{
    // Most readers take "select *" by position. `ms` is a fraction of the as-fed weight.
    // A null `rigurosidad` counts as the least strict (10), so old rows are left empty.
    lista.push_back({QStringLiteral("alimentos"),
                     {contador("id"), texto("descripcion"), doble("ms"),
                      doble("PB"), doble("PB_DEG"), doble("PB_BY"), doble("FDA"), doble("FDN"), doble("EE"),
                      doble("TND"), doble("ED"), doble("EM"), doble("ENI"), doble("ENm"), doble("Ca"), doble("P"),
                      doble("Mg"), doble("cod_mixer"), texto("Consumo"), doble("adicionado"), fecha("fec_mod"),
                      texto("Observacion"), siNo("alimento"), siNo("concentrado"), siNo("mezcla"), siNo("sobrante"),
                      entero("rigurosidad").enPaso(8), enteroLargo("Total").enPaso(9).rellenar(QStringLiteral("0"))},
                     {QStringLiteral("id")},
                     {indice("ix_alimentos_descripcion", {"descripcion"})},
                     {}, 0});

    // Units of measure; every new price row takes unit 3.
    lista.push_back({QStringLiteral("medidas"),
                     {entero("id"), texto("descripcion")},
                     {QStringLiteral("id")}, {}, {}, 0});

    // `vigente` is -1 on the one current price of a feed.
    lista.push_back({QStringLiteral("precio_x_alimento"),
                     {enteroLargo("id_ali"), fecha("fecha"), entero("id_medida"), moneda("precio"), siNo("vigente"),
                      contador("id_pre")},
                     {QStringLiteral("id_pre")},
                     {indice("ix_precio_x_alimento_id_ali", {"id_ali", "vigente"})},
                     {}, 0});

    // A concentrate's rows are replaced as a whole on save, so they carry no key.
    lista.push_back({QStringLiteral("detalle_concentrado"),
                     {entero("id_con"), entero("id_ali"), doble("prop"), entero("orden"),
                      doble("prop_ms").enPaso(10).rellenar(QStringLiteral("0"))},
                     {},
                     {indice("ix_detalle_concentrado_id_con", {"id_con"}),
                      indice("ix_detalle_concentrado_id_ali", {"id_ali"})},
                     {}, 0});

    // One price per day, from that day on.
    lista.push_back({QStringLiteral("Precio_Leche"),
                     {fecha("Fecha"), moneda("Precio")},
                     {QStringLiteral("Fecha")}, {}, {}, 0});

    // The mixer sheets: only the price correction of a feed writes them, through
    // the sheet's date and the line's feed and price.
    lista.push_back({QStringLiteral("planilla_Mixer"),
                     {contador("id_planilla"), fecha("fecha")},
                     {QStringLiteral("id_planilla")}, {}, {}, 0});

    lista.push_back({QStringLiteral("detalle_planilla"),
                     {enteroLargo("id_planilla"), enteroLargo("id_alim"), moneda("precio")},
                     {},
                     {indice("ix_detalle_planilla_id_planilla", {"id_planilla"})},
                     {}, 0});
}

}  // namespace forrax::schema
