#pragma once

#include <QVector>

#include "production/ListaProduccion.h"
#include "production/Produccion.h"
#include "production/ReglasProduccion.h"

namespace forrax::ui {
class ReportGrid;
class Registro;
}  // namespace forrax::ui

namespace forrax::production {

// The items of the list of milkings.
namespace col_lista {
constexpr int Id = 0;  // only a single milking's row carries its id
constexpr int Fecha = 1;
constexpr int Nombre = 2;  // activity, herd or shift
constexpr int Cabezas = 3;
constexpr int Litros = 4;
constexpr int Promedio = 5;
constexpr int Operario = 6;
constexpr int Update = 7;  // the milking's cloud state, by its icon
}  // namespace col_lista

// The items of the entry grid, one row per herd.
namespace col_entrada {
constexpr int IdRodeo = 0;
constexpr int Rodeo = 1;
constexpr int Cabezas = 2;
constexpr int Litros = 3;
constexpr int Promedio = 4;
constexpr int Actividad = 5;  // hidden; the rows are grouped by it
constexpr int Eliminar = 6;   // the button that takes the herd out of the milking
}  // namespace col_entrada

// Icons of the grids: a milking the cloud holds as it is, one waiting, the remove button.
constexpr int kIconoActualizado = 1;
constexpr int kIconoPendiente = 2;
constexpr int kIconoQuitar = 3;
void iconosProduccion(ui::ReportGrid& grilla);

// The list anew: a row per day and activity, newest day first, under it a row per herd,
// under each herd a row per milking; the footer with its totals. `expandir` opens
// every row.
void llenarLista(ui::ReportGrid& grilla, const ListaOrdenes& lista, bool expandir);
// Opens or closes every row of the list, at every level.
void expandirLista(ui::ReportGrid& grilla, bool expandir);
// The milkings a list row stands for: its own, or every one listed under it.
QList<qint64> ordenesDeRegistro(const ui::Registro& registro);

// The entry grid anew with the herds, grouped by activity.
void llenarEntrada(ui::ReportGrid& grilla, const QVector<RodeoOrdene>& rodeos);
RodeoOrdene rodeoDeRegistro(const ui::Registro& registro);
void mostrarRodeo(ui::Registro& registro, const RodeoOrdene& rodeo);
// Every herd of the grid, shown or not.
QVector<RodeoOrdene> rodeosDeEntrada(const ui::ReportGrid& grilla);
// Shows only the herds of an activity ("" for all).
void filtrarEntrada(ui::ReportGrid& grilla, const QString& actividad);
void pieEntrada(ui::ReportGrid& grilla, const TotalesOrdene& totales);

}  // namespace forrax::production
