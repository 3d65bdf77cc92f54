/*
 * Builds the table list by handing one vector to each group's function in turn, so the order of
 * the calls becomes the order of the tables.
 */
#include "schema/tablas/Tablas.h"

#include "schema/tablas/TablasAlimentos.h"
#include "schema/tablas/TablasArranque.h"
#include "schema/tablas/TablasAuditoria.h"
#include "schema/tablas/TablasDietas.h"
#include "schema/tablas/TablasIntercambio.h"
#include "schema/tablas/TablasMenu.h"
#include "schema/tablas/TablasProduccion.h"
#include "schema/tablas/TablasReportes.h"
#include "schema/tablas/TablasRodeos.h"
#include "schema/tablas/TablasStock.h"
#include "schema/tablas/TablasViajes.h"

namespace forrax::schema {

void agregarTablas(std::vector<Tabla>& lista)
{
    // A group whose foreign keys name another group's table has to be called after that group.
    agregarTablasArranque(lista);
    agregarTablasMenu(lista);
    agregarTablasAlimentos(lista);
    agregarTablasRodeos(lista);
    agregarTablasDietas(lista);
    agregarTablasViajes(lista);
    // Its foreign keys stay inside the group: `lectura_carga`, for one, is added before
    // `lectura_carga_detalle_conc`.
    agregarTablasIntercambio(lista);
    agregarTablasAuditoria(lista);
    agregarTablasStock(lista);
    agregarTablasReportes(lista);
    agregarTablasProduccion(lista);
}

}  // namespace forrax::schema
