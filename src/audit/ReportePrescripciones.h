#pragma once

#include "audit/GrillaPrescripciones.h"

namespace forrax::ui {
class ListaRegistros;
class Registro;
class ReportGrid;
}  // namespace forrax::ui

namespace forrax::audit {

// The sent-prescriptions grid as the windows that list prescriptions show it.

// Its six columns, the first one holding the tree.
void columnasPrescripcionesEn(ui::ReportGrid& grilla);

// A prescription's row with every row under it; headings bold on their colour.
ui::Registro* agregarPrescripcion(ui::ListaRegistros& lista, const FilaPrescripciones& fila);

}  // namespace forrax::audit
