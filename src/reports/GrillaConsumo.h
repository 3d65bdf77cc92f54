#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "reports/Celda.h"
#include "reports/ConsumoRodeos.h"
#include "reports/ReglasConsumo.h"

namespace forrax::db {
class Recordset;
}

namespace forrax::reports {

// The columns of the consumption per herd; one column per feed follows the fixed ones.
namespace col_consumo {
constexpr int Corral = 0;
constexpr int Fecha = 1;
constexpr int Cabezas = 2;
constexpr int Promedio = 3;
constexpr int KgsTc = 4;
constexpr int KgsMs = 5;
constexpr int PorcMs = 6;
constexpr int Conversion = 7;
constexpr int PrimerAlimento = 8;
}  // namespace col_consumo

// "Corral", "Fecha" … "CONVERSION", then the feeds' names.
QStringList titulosConsumo(const ConsumoPorRodeo& consumo);

// One row per herd and day, the herd's name in "Corral" on each, so that the grid
// groups the days under their herd.
QVector<QVector<Celda>> filasConsumo(const ConsumoPorRodeo& consumo, VistaConsumo vista);

// The workbook's table: a row with the herd's name before its days, then one row per
// day from "Fecha" on, numbers as numbers.
db::Recordset tablaExportacion(const ConsumoPorRodeo& consumo, VistaConsumo vista);

}  // namespace forrax::reports
