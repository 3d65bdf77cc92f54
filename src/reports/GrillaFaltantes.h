#pragma once

#include <QVector>

#include "reports/ViajesFaltantes.h"

namespace forrax::chart {
struct ChartDesign;
}
namespace forrax::ui {
class Registro;
class ReportGrid;
}

namespace forrax::reports {

// The columns of the missing-trips grid, by the item each one shows.
namespace col_faltantes {
constexpr int Fecha = 0;  // the day; the prescription in a trip's row
constexpr int Viaje = 1;
constexpr int Receta = 2;
constexpr int Turno = 3;
constexpr int Escenario = 4;
constexpr int KgPrescriptos = 5;
constexpr int KgCarga = 6;
constexpr int KgDescarga = 7;
constexpr int IdEscenario = 8;
}  // namespace col_faltantes

// Makes the grid's columns anew, without rows.
void columnasFaltantes(ui::ReportGrid& grilla);
// One grey bold row per day with its totals, its trips under it (the ones that gave way
// to another row of the same trip hidden); the days open when `expandir`.
void llenarFaltantes(ui::ReportGrid& grilla, const QVector<DiaFaltantes>& dias, bool expandir);
// Under a trip's row, what its prescription held for it, in four sections each under a
// coloured header row: feeds, leftover feeds, unloads and operators.
void agregarDetalle(ui::Registro& viaje, const audit::ViajePrescripto& detalle);
// The day comparison chart: the three totals of every day, one line each.
chart::ChartDesign graficoFaltantes(const QVector<DiaFaltantes>& dias, const QString& comparado);

}  // namespace forrax::reports
